// SPDX-License-Identifier: GPL-3.0-or-later
// Plain text, RTF, Word 1.x/2.0 and web pages, and what is refused by its signature.
#include "readers/FormatDetection.h"
#include "readers/FormatReaders.h"
#include "readers/ReaderFamily.h"
#include "readers/text/PlainTextReader.h"

namespace quillomar {
namespace {

ReadResult ReadText(std::string_view bytes, const ReadLimits& limits, const Detected& detected) {
  if (!detected) return OfAnotherFamily();
  switch (detected->format) {
    case DocumentFormat::kWord2:
      return ReadWord2(bytes, limits);
    case DocumentFormat::kRtf:
      return ReadRtf(bytes, limits);
    case DocumentFormat::kWebPage:
      return ReadWebPage(bytes, limits);
    case DocumentFormat::kWebArchive:
      return ReadWebArchive(bytes, limits);
    case DocumentFormat::kPlainText:
      return ReadPlainText(bytes);
    case DocumentFormat::kEmpty:
    case DocumentFormat::kUnknownBinary:
    case DocumentFormat::kPicture:  // recognised only by the reader of every format
      return ReadResult::Failure(std::string(detected->description));
    default:
      return OfAnotherFamily();
  }
}

}  // namespace

ReadResult ReadTextFamily(std::string_view bytes, const ReadLimits& limits,
                          const Detected& detected) {
  return ReadWithinBudget(bytes, limits, detected, ReadText);
}

}  // namespace quillomar
