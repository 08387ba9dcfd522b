// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/picture/PageRecognition.h"

#include <chrono>

#include "readers/picture/OcrEngine.h"
#include "readers/picture/OcrLayout.h"
#include "readers/picture/PagePreparation.h"

namespace quillomar {
namespace {

std::string DurationText(std::chrono::milliseconds time) {
  if (time.count() % 1000 == 0) return std::to_string(time.count() / 1000) + " s";
  return std::to_string(time.count()) + " ms";
}

}  // namespace

RecognizedPage RecognizePage(Pix* scanned, const ReadLimits& limits) {
  PixPointer page = PreparePage(scanned, limits.max_picture_pixels);
  if (!page) return {{}, "not enough memory to prepare the page"};
  OcrEngine::Page words = limits.ocr->Recognize(page.get(), limits.ocr_page_time);
  if (words.timed_out) return {{}, "recognition took over " + DurationText(limits.ocr_page_time)};
  return {LayOutWords(words.words), {}};
}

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
