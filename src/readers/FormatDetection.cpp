// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/FormatDetection.h"

#include "readers/legacy/LegacyDetection.h"

namespace quillomar {
namespace {

bool IsWebP(std::string_view bytes) {
  return bytes.substr(0, 4) == "RIFF" && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP";
}

}  // namespace

DetectedFormat DetectFormat(std::string_view bytes) {
  if (std::optional<DetectedFormat> known = DetectFormatBySignature(bytes)) return *known;
  // Old word processors' files are binary; asking their libraries costs more than the
  // checks by signature, so text never reaches them.
  legacy::Detection legacy = legacy::DetectLegacyDocument(bytes);
  if (legacy.library != legacy::Library::kNone)
    return {DocumentFormat::kLegacyDocument, legacy.description};
  // Named as before recognition was added, so a run without it says what it said.
  if (IsWebP(bytes)) return {DocumentFormat::kPicture, kUnrecognisedBinary};
  return {DocumentFormat::kUnknownBinary, kUnrecognisedBinary};
}

}  // namespace quillomar
