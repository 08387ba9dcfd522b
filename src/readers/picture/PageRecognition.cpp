// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/picture/PageRecognition.h"

#include <chrono>

#include "readers/picture/OcrEngine.h"
#include "readers/picture/OcrLayout.h"
#include "readers/picture/PagePreparation.h"

namespace quillomar {
namespace {

// Renders the page's time limit for a failure message.
std::string DurationText(std::chrono::milliseconds time) {
  // A whole number of seconds reads as seconds (30000 ms gives "30 s"), any other time in
  // milliseconds (1500 ms gives "1500 ms"); zero gives "0 s".
  if (time.count() % 1000 == 0) return std::to_string(time.count() / 1000) + " s";
  return std::to_string(time.count()) + " ms";
}

}  // namespace

// Any failed preparation is reported as lack of memory, and a timed-out page returns no partial
// text.
RecognizedPage RecognizePage(Pix* scanned, const ReadLimits& limits) {
  PixPointer page = PreparePage(scanned, limits.max_picture_pixels);
  if (!page) return {{}, "not enough memory to prepare the page"};
  OcrEngine::Page words = limits.ocr->Recognize(page.get(), limits.ocr_page_time);
  if (words.timed_out) return {{}, "recognition took over " + DurationText(limits.ocr_page_time)};
  return {LayOutWords(words.words), {}};
}

}  // namespace quillomar
