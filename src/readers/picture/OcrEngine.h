// SPDX-License-Identifier: GPL-3.0-or-later
// Tesseract, loaded once with its trained data: a prepared page picture to its words with
// their boxes. Loaded before the reader process's filter closes `open`; recognising opens
// no file.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "readers/ReadResult.h"
#include "readers/picture/OcrLayout.h"
#include "readers/picture/PageRecognition.h"

struct Pix;
namespace tesseract {
class TessBaseAPI;
}

namespace quillomar {

class OcrEngine {
 public:
  // Tesseract with the trained data of `languages` ("eng+deu"); nothing when it cannot be
  // loaded (`reason` says why).
  static std::unique_ptr<OcrEngine> Load(const std::string& languages, std::string& reason);
  virtual ~OcrEngine();
  OcrEngine(const OcrEngine&) = delete;
  OcrEngine& operator=(const OcrEngine&) = delete;

  struct Page {
    std::vector<OcrWord> words;
    bool timed_out = false;
  };
  // The words of `picture` (8 bits grey), recognised within `deadline`.
  Page Recognize(Pix* picture, std::chrono::milliseconds deadline);

  // The text of a page rendered in 8-bit grey rows at `dpi`, as RecognizePage gives it.
  // Virtual so that a reader holding an engine calls it without linking Tesseract: the
  // PDF reader's program, which starts for one document, does not load it.
  // A picture document read with this engine (ReadPicture), virtual for the same reason.
  virtual ReadResult ReadPictureDocument(std::string_view bytes, const ReadLimits& limits);
  virtual RecognizedPage RecognizeGreyPage(const unsigned char* rows, int width, int height,
                                           int row_bytes, int dpi, const ReadLimits& limits);

 private:
  explicit OcrEngine(std::unique_ptr<tesseract::TessBaseAPI> api);
  std::unique_ptr<tesseract::TessBaseAPI> api_;
};

// Where the trained data is: TESSDATA_PREFIX, or Debian's folder.
std::string OcrDataFolder();

// The languages whose trained data is installed, of those in `languages` ("eng+deu+xyz"
// gives "eng+deu" when xyz is missing). English is kept whatever, for the reason it gives.
std::string InstalledOcrLanguages(const std::string& languages);

}  // namespace quillomar
