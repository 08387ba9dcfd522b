// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the picture reader: leptonica's header reading and decoding of every
// format it takes, the page count of TIFFs, the preparation of the page and Tesseract's
// recognition. Pictures are kept small (a quarter of a million pixels, 20 pages) so that
// a run tries many; the limits' paths are taken as well.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "readers/FormatReaders.h"
#include "readers/picture/OcrEngine.h"

namespace {

quillomar::OcrEngine* engine = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string reason;
  static std::unique_ptr<quillomar::OcrEngine> loaded = quillomar::OcrEngine::Load("eng", reason);
  engine = loaded.get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (engine == nullptr) return 0;
  quillomar::ReadLimits limits;
  limits.ocr = engine;
  limits.max_picture_pixels = 250'000;
  limits.max_picture_side = 4000;
  limits.max_picture_pages = 20;
  limits.ocr_page_time = std::chrono::milliseconds(2000);
  quillomar::ReadPicture({reinterpret_cast<const char*>(data), size}, limits);
  return 0;
}
