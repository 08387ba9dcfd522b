// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/picture/OcrEngine.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "readers/FormatReaders.h"
#include "readers/picture/PagePreparation.h"

namespace quillomar {
namespace {

// GetUTF8Text returns an array the caller must free; the unique_ptr<char[]> owns it. A null result
// leaves the text empty.
OcrWord WordAt(const tesseract::ResultIterator& at) {
  OcrWord word;
  std::unique_ptr<char[]> text(at.GetUTF8Text(tesseract::RIL_WORD));
  if (text) word.text = text.get();
  at.BoundingBox(tesseract::RIL_WORD, &word.left, &word.top, &word.right, &word.bottom);
  word.starts_block = at.IsAtBeginningOf(tesseract::RIL_BLOCK);
  word.starts_paragraph = at.IsAtBeginningOf(tesseract::RIL_PARA);
  word.starts_line = at.IsAtBeginningOf(tesseract::RIL_TEXTLINE);
  return word;
}

// Gathers every alternative reading with its confidence, which DigitsReadStrictly and
// EuroReadStrictly later weigh. It is a do-while because the choice iterator starts on its first
// choice.
OcrSymbol SymbolAt(const tesseract::ResultIterator& at) {
  OcrSymbol symbol;
  std::unique_ptr<char[]> text(at.GetUTF8Text(tesseract::RIL_SYMBOL));
  if (text) symbol.text = text.get();
  tesseract::ChoiceIterator choice(at);
  do {
    if (const char* alternative = choice.GetUTF8Text())
      symbol.choices.emplace_back(alternative, choice.Confidence());
  } while (choice.Next());
  return symbol;
}

}  // namespace

std::unique_ptr<OcrEngine> OcrEngine::Load(const std::string& languages, std::string& reason) {
  // Silences Leptonica's messages.
  setMsgSeverity(L_SEVERITY_NONE);
  auto api = std::make_unique<tesseract::TessBaseAPI>();
  // Init returns nonzero on failure, and the engine is then not built.
  if (api->Init(OcrDataFolder().c_str(), languages.c_str(), tesseract::OEM_LSTM_ONLY) != 0) {
    reason = "the trained data of " + languages + " could not be loaded from " + OcrDataFolder();
    return nullptr;
  }
  api->SetPageSegMode(tesseract::PSM_AUTO);
  api->SetVariable("thresholding_method", "2");
  // Each character's other readings, which DigitsReadStrictly and EuroReadStrictly weigh.
  api->SetVariable("lstm_choice_mode", "2");
  return std::unique_ptr<OcrEngine>(new OcrEngine(std::move(api)));
}

OcrEngine::OcrEngine(std::unique_ptr<tesseract::TessBaseAPI> api) : api_(std::move(api)) {}
OcrEngine::~OcrEngine() {
  if (api_) api_->End();
}

// The image is recognised under a deadline monitor. A timed-out page returns no words. Otherwise
// the results are walked symbol by symbol: each word start closes the previous word, then opens a
// new OcrWord.
OcrEngine::Page OcrEngine::Recognize(Pix* picture, std::chrono::milliseconds deadline) {
  Page page;
  api_->SetImage(picture);
  int xres = 0, yres = 0;
  pixGetResolution(picture, &xres, &yres);
  // A picture without a recorded resolution is taken as 300 dpi.
  api_->SetSourceResolution(xres > 0 ? xres : 300);
  tesseract::ETEXT_DESC monitor;
  monitor.set_deadline_msecs(static_cast<int32_t>(deadline.count()));
  api_->Recognize(&monitor);
  page.timed_out = monitor.deadline_exceeded();
  if (!page.timed_out) {
    std::unique_ptr<tesseract::ResultIterator> at(api_->GetIterator());
    std::vector<OcrSymbol> symbols;
    // Rewrites the last word from its collected symbols, trying the strict digit reading first and
    // then the euro reading. The euro reading is given the word before it, count - 2, which is
    // empty when there is none. The symbols are then cleared for the next word.
    const auto end_word = [&] {
      if (page.words.empty()) return;
      const std::size_t count = page.words.size();
      if (std::string digits = DigitsReadStrictly(symbols); !digits.empty())
        page.words.back().text = std::move(digits);
      else if (std::string euro =
                   EuroReadStrictly(count > 1 ? page.words[count - 2].text : "", symbols);
               !euro.empty())
        page.words.back().text = std::move(euro);
      symbols.clear();
    };
    // An empty result is never iterated. The end_word after the loop closes the page's last word.
    if (at && !at->Empty(tesseract::RIL_SYMBOL)) do {
        if (at->IsAtBeginningOf(tesseract::RIL_WORD)) {
          end_word();
          page.words.push_back(WordAt(*at));
        }
        symbols.push_back(SymbolAt(*at));
      } while (at->Next(tesseract::RIL_SYMBOL));
    end_word();
  }
  // Clear drops the image and results, so the next call starts fresh.
  api_->Clear();
  return page;
}

RecognizedPage OcrEngine::RecognizeGreyPage(const unsigned char* rows, int width, int height,
                                            int row_bytes, int dpi, const ReadLimits& limits) {
  PixPointer picture = GreyPicture(rows, width, height, row_bytes, dpi);
  // A null picture from GreyPicture is reported as a lack of memory.
  if (!picture) return {{}, "not enough memory to render the page"};
  return RecognizePage(picture.get(), limits);
}

ReadResult OcrEngine::ReadPictureDocument(std::string_view bytes, const ReadLimits& limits) {
  return ReadPicture(bytes, limits);
}

}  // namespace quillomar
