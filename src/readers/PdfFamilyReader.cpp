// SPDX-License-Identifier: GPL-3.0-or-later
// PDF documents.
#include "readers/FormatDetection.h"
#include "readers/FormatReaders.h"
#include "readers/ReaderFamily.h"

namespace quillomar {
namespace {

ReadResult ReadPdfOnly(std::string_view bytes, const ReadLimits& limits, const Detected& detected) {
  // A missing detection or any non-PDF format is refused here, so another family's reader can take
  // the document.
  if (!detected || detected->format != DocumentFormat::kPdf) return OfAnotherFamily();
  return ReadPdf(bytes, limits);
}

}  // namespace

ReadResult ReadPdfFamily(std::string_view bytes, const ReadLimits& limits,
                         const Detected& detected) {
  // ReadWithinBudget narrows the text budget to this file's size and turns thrown exceptions into
  // failure results.
  return ReadWithinBudget(bytes, limits, detected, ReadPdfOnly);
}

}  // namespace quillomar
