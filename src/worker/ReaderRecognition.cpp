// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/ReaderRecognition.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "readers/picture/OcrEngine.h"
#include "readers/picture/PagePreparation.h"

namespace quillomar {

OcrEngine* PrepareRecognition(const char* languages) {
  if (languages == nullptr || *languages == '\0') return nullptr;
  std::string reason;
  static std::unique_ptr<OcrEngine> engine = OcrEngine::Load(languages, reason);
  if (!engine) {
    std::fprintf(stderr, "quillomar-reader: %s\n", reason.c_str());
    std::exit(5);
  }
  // A first page takes Tesseract through whatever it sets up on first use.
  const unsigned char white[64 * 64] = {};
  PixPointer page = GreyPicture(white, 64, 64, 64, 300);
  if (page) engine->Recognize(page.get(), std::chrono::seconds(5));
  return engine.get();
}

}  // namespace quillomar
