// SPDX-License-Identifier: GPL-3.0-or-later
// The limits and notes of scanned pages, apart from recognition: the PDF reader uses them
// without linking Tesseract.
#include <string>

#include "readers/picture/PageRecognition.h"

namespace quillomar {

std::string PictureSizeRefusal(long long width, long long height, const ReadLimits& limits) {
  if (width <= 0 || height <= 0) return "picture without pixels";
  const auto side = static_cast<long long>(limits.max_picture_side);
  const auto pixels = static_cast<long long>(limits.max_picture_pixels);
  if (width > side || height > side || width * height > pixels)
    return "picture too large (" + std::to_string(width) + " × " + std::to_string(height) +
           " pixels, limit " + std::to_string(pixels / 1'000'000) + " million)";
  return {};
}

std::string PageNote(std::size_t page_number, const std::string& failure) {
  return "page " + std::to_string(page_number) + " not read: " + failure;
}

}  // namespace quillomar
