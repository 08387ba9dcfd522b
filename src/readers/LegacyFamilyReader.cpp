// SPDX-License-Identifier: GPL-3.0-or-later
// Binary files no signature names: the old word processors' libraries recognise them,
// or they are refused as of unknown format. And AbiWord's XML.
#include "readers/FormatDetection.h"
#include "readers/FormatReaders.h"
#include "readers/ReaderFamily.h"
#include "readers/legacy/LegacyDetection.h"

namespace quillomar {
namespace {

ReadResult ReadLegacy(std::string_view bytes, const ReadLimits& limits, const Detected& detected) {
  // AbiWord is the one old format with a signature: it is text.
  if (detected && detected->format == DocumentFormat::kLegacyDocument)
    return ReadLegacyDocument(bytes, limits);
  if (detected) return OfAnotherFamily();
  // As DetectFormat tells a binary file that no signature names.
  if (legacy::DetectLegacyDocument(bytes).library != legacy::Library::kNone)
    return ReadLegacyDocument(bytes, limits);
  return ReadResult::Failure(std::string(kUnrecognisedBinary));
}

}  // namespace

ReadResult ReadLegacyFamily(std::string_view bytes, const ReadLimits& limits,
                            const Detected& detected) {
  return ReadWithinBudget(bytes, limits, detected, ReadLegacy);
}

}  // namespace quillomar
