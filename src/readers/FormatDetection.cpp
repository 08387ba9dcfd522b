// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/FormatDetection.h"

#include "readers/legacy/LegacyDetection.h"

namespace quillomar {

DetectedFormat DetectFormat(std::string_view bytes) {
  if (std::optional<DetectedFormat> known = DetectFormatBySignature(bytes)) return *known;
  // Old word processors' files are binary; asking their libraries costs more than the
  // checks by signature, so text never reaches them.
  legacy::Detection legacy = legacy::DetectLegacyDocument(bytes);
  if (legacy.library != legacy::Library::kNone)
    return {DocumentFormat::kLegacyDocument, legacy.description};
  return {DocumentFormat::kUnknownBinary, kUnrecognisedBinary};
}

}  // namespace quillomar
