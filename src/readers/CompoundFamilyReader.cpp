// SPDX-License-Identifier: GPL-3.0-or-later
// OLE2 compound files: Word 97-2003 and Word 6/95 documents, and the Works documents
// stored in one.
#include "readers/FormatDetection.h"
#include "readers/FormatReaders.h"
#include "readers/ReaderFamily.h"

namespace quillomar {
namespace {

ReadResult ReadCompound(std::string_view bytes, const ReadLimits& limits,
                        const Detected& detected) {
  if (!detected || detected->format != DocumentFormat::kCompoundFile) return OfAnotherFamily();
  return ReadCompoundFile(bytes, limits);
}

}  // namespace

ReadResult ReadCompoundFamily(std::string_view bytes, const ReadLimits& limits,
                              const Detected& detected) {
  return ReadWithinBudget(bytes, limits, detected, ReadCompound);
}

}  // namespace quillomar
