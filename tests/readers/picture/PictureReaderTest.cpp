// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and scanned PDF pages read with Tesseract (English data, installed by
// scripts/install-deps), and what is refused before anything is decoded.
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <fstream>
#include <sstream>

#include "readers/DocumentReader.h"
#include "readers/pdf/TextPdf.h"
#include "readers/picture/HostilePictures.h"
#include "readers/picture/OcrEngine.h"
#include "readers/picture/OcrLayout.h"
#include "readers/picture/PagePreparation.h"

namespace quillomar {
namespace {

using namespace testing;

// One engine for every test: loading the trained data takes a few tenths of a second.
ReadLimits WithRecognition() {
  static std::unique_ptr<OcrEngine> engine = [] {
    std::string reason;
    auto loaded = OcrEngine::Load("eng", reason);
    EXPECT_TRUE(loaded) << reason;
    return loaded;
  }();
  ReadLimits limits;
  limits.ocr = engine.get();
  return limits;
}

TEST(PictureReader, ReadsEachFormatLeptonicaReadsWithCellsApart) {
  for (const char* name : {"page.png", "page.jpg", "page.gif", "page.webp"}) {
    ReadResult result = ReadDocumentBytes(PictureFixture(name), WithRecognition());
    ASSERT_TRUE(result.ok()) << name << ": " << result.failure;
    EXPECT_NE(result.text.find("call (212) 555-0147 today.\r"), std::string::npos) << name;
    // Two table cells on one line: the gap is a tab, so "0199 2121" never joins.
    EXPECT_NE(result.text.find("Sales 555 0199\t2121 Main Street\r"), std::string::npos) << name;
  }
  ReadResult bmp = ReadDocumentBytes(PictureFixture("page.bmp"), WithRecognition());
  EXPECT_EQ(bmp.text, "Office hours: call (212) 555-0147 today.\r") << bmp.failure;
}

// A two-page 1-bit fax TIFF at standard resolution (204 × 98 dpi), turned by 2°: the
// pixels are made square and straightened before recognition.
TEST(PictureReader, ReadsEveryPageOfAFax) {
  ReadResult result = ReadDocumentBytes(PictureFixture("fax.tif"), WithRecognition());
  ASSERT_TRUE(result.ok()) << result.failure;
  // Whether Tesseract makes one paragraph of a page's two lines is its own choice; the
  // words, the cell gap and the second page are ours to keep.
  const std::string first = "Fax (212) 555-0147", cells = "Sales 555 0199\t2121 Main St\r";
  const std::size_t at = result.text.find(cells);
  ASSERT_EQ(result.text.find(first), 0u) << result.text;
  ASSERT_NE(at, std::string::npos) << result.text;
  EXPECT_EQ(result.text.substr(at + cells.size(), first.size()), first) << result.text;
  EXPECT_NE(result.text.find(cells, at + cells.size()), std::string::npos) << result.text;
}

// A page that takes too long is named, and the other pages are still tried.
TEST(PictureReader, NamesEachPageThatTookTooLong) {
  ReadLimits limits = WithRecognition();
  limits.ocr_page_time = std::chrono::milliseconds(1);
  ReadResult result = ReadDocumentBytes(PictureFixture("fax.tif"), limits);
  EXPECT_EQ(result.failure, "page 1 not read: recognition took over 1 ms");
  ReadResult one_page = ReadDocumentBytes(PictureFixture("page.png"), limits);
  EXPECT_EQ(one_page.failure, "recognition took over 1 ms");
}

// Without the choice, pictures are refused as they always were, without decoding.
TEST(PictureReader, WithoutTheChoicePicturesKeepTheirOldReasons) {
  const std::pair<const char*, const char*> cases[] = {
      {"page.png", "PNG image"},
      {"page.jpg", "JPEG image"},
      {"fax.tif", "TIFF image"},
      {"page.webp", "binary file of unknown format"},
  };
  for (const auto& [name, reason] : cases)
    EXPECT_EQ(ReadDocumentBytes(PictureFixture(name)).failure, reason) << name;
}

// The hostile pictures: each is refused or read within the limits, with a reason, and
// never decoded beyond them.
TEST(PictureReader, HostilePicturesAreRefusedWithAReason) {
  // 900 million pixels declared in a 33-byte header: refused by its dimensions before a
  // byte is allocated for them.
  EXPECT_EQ(ReadDocumentBytes(PngHeaderOnly(30'000, 30'000), WithRecognition()).failure,
            "picture too large (30000 × 30000 pixels, limit 40 million)");
  // Ten thousand pages: counted from the directory chain, refused before any is decoded.
  EXPECT_EQ(ReadDocumentBytes(TiffOfPages(10'000), WithRecognition()).failure,
            "too many pages (10000, limit 1000)");
  // A JPEG cut off half way: libjpeg gives what it has, the rest of the page grey.
  std::string jpeg = PictureFixture("page.jpg");
  ReadResult cut = ReadDocumentBytes(jpeg.substr(0, jpeg.size() / 2), WithRecognition());
  EXPECT_TRUE(cut.ok() || cut.failure == "picture could not be decoded") << cut.failure;
  EXPECT_EQ(ReadDocumentBytes(jpeg.substr(0, 40), WithRecognition()).failure,
            "picture could not be decoded");
}

TEST(PdfScannedPages, ReadsPagesWithoutTextAndKeepsTheTextLayerOfOthers) {
  PdfPicturePage scanned{
      "/Width 1400 /Height 260 /ColorSpace /DeviceGray /BitsPerComponent 8 "
      "/Filter /DCTDecode",
      PictureFixture("page.jpg"),
      336,
      62.4,
      {}};
  PdfPicturePage with_text = scanned;
  with_text.width = 612;
  with_text.height = 792;
  with_text.lines = {{72, 72, 12, "Typed 030 1234 5678"}};
  const std::string pdf = MakePicturePdf({scanned, with_text});
  ReadResult result = ReadDocumentBytes(pdf, WithRecognition());
  ASSERT_TRUE(result.ok()) << result.failure;
  EXPECT_EQ(result.text.find("Office hours: call (212) 555-0147 today.\r"), 0u) << result.text;
  EXPECT_NE(result.text.find("Typed 030 1234 5678\r"), std::string::npos) << result.text;
  EXPECT_EQ(result.text.find("555-0147", result.text.find("555-0147") + 1), std::string::npos)
      << "the page with text is not scanned";
  EXPECT_EQ(ReadDocumentBytes(pdf).text, "Typed 030 1234 5678\r");
}

// A scanned page whose picture is 30,000 × 30,000 pixels of zeros in under a megabyte:
// refused by the dimensions in its dictionary, before rendering would inflate it all. The
// pages with a text layer are still read.
TEST(PdfScannedPages, ADecompressionBombIsRefusedBeforeItIsInflated) {
  PdfPicturePage bomb{
      "/Width 30000 /Height 30000 /ColorSpace /DeviceGray /BitsPerComponent 8 "
      "/Filter /FlateDecode",
      ZerosDeflated((std::size_t{30'000} * 30'000 >> 20) + 1),
      200,
      200,
      {}};
  PdfPicturePage card{
      "/Width 1400 /Height 260 /ColorSpace /DeviceGray /BitsPerComponent 8 "
      "/Filter /DCTDecode",
      PictureFixture("page.jpg"),
      612,
      792,
      {}};
  card.lines = {{72, 72, 12, "Typed 030 1234 5678"}};
  ReadResult result = ReadDocumentBytes(MakePicturePdf({bomb, card}), WithRecognition());
  ASSERT_TRUE(result.ok()) << result.failure;
  EXPECT_EQ(result.text, "Typed 030 1234 5678\r");
  EXPECT_EQ(result.notes, std::vector<std::string>{"page 1 not read: picture too large (30000 × "
                                                   "30000 pixels, limit 40 million)"});
}

TEST(OcrLayout, LinesParagraphsAndCells) {
  const std::vector<OcrWord> words = {
      {"Call", 0, 0, 40, 20, true, true, true},       {"555", 50, 0, 80, 20, false, false, false},
      {"0147", 200, 0, 240, 20, false, false, false},  // a gap of six letters' height: a cell
      {"today", 0, 30, 50, 50, false, false, true},    // the paragraph's next line
      {" ", 60, 30, 70, 50, false, false, false},      // Tesseract's empty word
      {"Fax", 0, 90, 30, 110, false, true, true},      // a new paragraph
      {"2", 0, 200, 10, 220, true, true, true},        // a new block
  };
  EXPECT_EQ(LayOutWords(words), "Call 555\t0147 today\rFax\r2\r");
  // A line ending in a hyphen joins the next line of its paragraph without a space.
  const std::vector<OcrWord> wrapped = {
      {"Call", 0, 0, 40, 20, true, true, true},
      {"329-", 50, 0, 90, 20, false, false, false},
      {"49-3114", 0, 30, 80, 50, false, false, true},
  };
  EXPECT_EQ(LayOutWords(wrapped), "Call 329-49-3114\r");
  EXPECT_EQ(LayOutWords({}), "");
}

// A fax's specks go, its points stay: a point at 204 × 98 dpi is a solid blot of three
// by two pixels, a speck a pixel or a few scattered ones.
TEST(PagePreparation, SpecksGoAndPointsStay) {
  const struct {
    std::vector<std::pair<int, int>> pixels;  // x, y from the shape's corner
    bool stays;
  } shapes[] = {
      {{{0, 0}}, false},
      {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, false},                 // 2 × 2
      {{{0, 0}, {1, 1}, {2, 2}}, false},                         // scattered in 3 × 3
      {{{0, 0}, {2, 0}, {1, 1}, {0, 2}}, false},                 // four of 3 × 3
      {{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, true},  // a point
      {{{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}, true},          // five of 3 × 3
      {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}, true},                  // a stroke's end
  };
  PixPointer page(pixCreate(10 * std::size(shapes), 10, 1));
  for (std::size_t i = 0; i < std::size(shapes); ++i)
    for (auto [x, y] : shapes[i].pixels) pixSetPixel(page.get(), 10 * i + 2 + x, 2 + y, 1);
  PixPointer clean = WithoutSpecks(page.get());
  ASSERT_TRUE(clean);
  for (std::size_t i = 0; i < std::size(shapes); ++i)
    for (auto [x, y] : shapes[i].pixels) {
      l_uint32 value = 0;
      pixGetPixel(clean.get(), 10 * i + 2 + x, 2 + y, &value);
      EXPECT_EQ(value, shapes[i].stays ? 1u : 0u) << "shape " << i;
    }
}

// Tesseract starts a paragraph, or a block, at many a wrapped line of a fax; a number
// wrapped there is one number, as in a PDF. Lines that stop short, indented lines, lines
// set apart and another column still start anew.
TEST(OcrLayout, AWrappedLineGoesOnWhateverTesseractsParagraphsSay) {
  const struct {
    std::vector<OcrWord> words;
    const char* text;
  } cases[] = {
      {{{"Call", 0, 0, 40, 20, true, true, true},
        {"555", 50, 0, 500, 20, false, false, false},
        {"0147", 0, 30, 40, 50, true, true, true}},
       "Call 555 0147\r"},
      {{{"Call", 0, 0, 40, 20, true, true, true},
        {"555-", 50, 0, 500, 20, false, false, false},
        {"0147", 0, 30, 40, 50, false, true, true}},
       "Call 555-0147\r"},
      // Short of the block's edge by more than the next word and a few letters.
      {{{"Call", 0, 0, 500, 20, true, true, true},
        {"today.", 0, 30, 60, 50, false, false, true},
        {"555", 0, 60, 40, 80, false, true, true}},
       "Call today.\r555\r"},
      {{{"Call", 0, 0, 40, 20, true, true, true},
        {"555", 50, 0, 500, 20, false, false, false},
        {"0147", 100, 30, 140, 50, false, true, true}},  // indented
       "Call 555\r0147\r"},
      {{{"Call", 0, 0, 40, 20, true, true, true},
        {"555", 50, 0, 500, 20, false, false, false},
        {"0147", 0, 60, 40, 80, false, true, true}},  // after a blank line
       "Call 555\r0147\r"},
      // The left column's block ends at its own edge, far short of the page's text.
      {{{"Call", 0, 0, 40, 20, true, true, true},
        {"555", 50, 0, 200, 20, false, false, false},
        {"0147", 0, 30, 40, 50, true, true, true},
        {"Main", 600, 0, 1000, 20, true, true, true}},
       "Call 555\r0147\rMain\r"},
  };
  for (const auto& [words, text] : cases) EXPECT_EQ(LayOutWords(words), text);
}

// A word as Tesseract reads it: each ASCII character a symbol read with confidence 95, but
// for the one at `at`, read as `text` with `choices`.
std::vector<OcrSymbol> ReadWord(const std::string& word, std::size_t at, const std::string& text,
                                std::vector<std::pair<std::string, float>> choices) {
  std::vector<OcrSymbol> symbols;
  for (char c : word) symbols.push_back({std::string(1, c), {{std::string(1, c), 95}}});
  symbols.insert(symbols.begin() + static_cast<std::ptrdiff_t>(at), {text, std::move(choices)});
  return symbols;
}

TEST(OcrLayout, ANumbersMisreadCharactersAreTheOnesTesseractWeighed) {
  const struct {
    std::vector<OcrSymbol> word;
    const char* read;  // empty: kept as Tesseract read it
  } cases[] = {
      // A zero read as a round letter or sign becomes the zero weighed for it, even when a
      // 9 was weighed a little higher.
      {ReadWord("6-12347091", 0, "Q", {{"Q", 82}, {"@", 56}, {"9", 55}, {"0", 53}}), "06-12347091"},
      {ReadWord("()11", 1, "@", {{"@", 92}, {"0", 63}}), "(0)11"},
      {ReadWord("10", 0, "°", {{"°", 70}, {"6", 40}}), "610"},
      // A letter other than a round one stays a letter, whatever was weighed: "S012" and
      // "B12" are references, "l0" a room.
      {ReadWord("3187", 0, "J", {{"J", 90}, {"1", 45}}), ""},
      {ReadWord("012", 0, "S", {{"S", 80}, {"5", 60}}), ""},
      {ReadWord("12", 0, "B", {{"B", 80}, {"8", 60}}), ""},
      {ReadWord("20", 0, "l", {{"l", 80}, {"1", 70}}), ""},
      {ReadWord("12", 0, "\u0417", {{"\u0417", 80}, {"3", 70}}), ""},  // Cyrillic Ze
      // A point read as a comma between digits, a point read twice, a speck before the
      // number: the points a fax's numbers are written with.
      {ReadWord("021.23467.59", 7, ",", {{",", 92}, {".", 24}}), "021.234.67.59"},
      {ReadWord("06.12341136", 2, ",", {{",", 91}, {".", 85}}), "06.12341136"},
      {ReadWord("555-8336", 0, ",", {{",", 81}, {".", 74}}), "555-8336"},
      // A hyphen read as a point, a plus read as '#'.
      {ReadWord("2343050", 3, ".", {{".", 95}, {"-", 37}}), "234-3050"},
      {ReadWord("441212346690", 0, "#", {{"#", 90}, {"+", 52}}), "+441212346690"},
      {ReadWord("0612", 2, ".", {{".", 94}, {",", 25}}), ""},
      // The comma of an amount comes without a point weighed.
      {ReadWord("33784", 3, ",", {{",", 94}}), ""},
      // Kept: a digit weighed too little, two characters that are no digits, a word of
      // one digit, a word read as digits already.
      {ReadWord("10", 0, "O", {{"O", 92}, {"0", 20}}), ""},
      {ReadWord("K47", 0, "D", {{"D", 95}, {"0", 60}}), ""},
      {ReadWord("4", 0, "A", {{"A", 95}, {"4", 60}}), ""},
      {ReadWord("2020-12-1,", 9, "2", {{"2", 95}}), ""},
  };
  for (const auto& [word, read] : cases) {
    std::string shown;
    for (const OcrSymbol& symbol : word) shown += symbol.text;
    EXPECT_EQ(DigitsReadStrictly(word), read) << shown;
  }
}

// A euro sign after an amount, flattened into a "C" by a fax's rows: an amount, not a
// number to list ("72 809 000 €").
TEST(OcrLayout, AFlattenedEuroSignAfterAnAmountIsReadAsOne) {
  const OcrSymbol weighed{"C", {{"C", 91}, {"€", 58}}}, point{".", {{".", 90}}};
  EXPECT_EQ(EuroReadStrictly("000", {weighed, point}), "€.");
  EXPECT_EQ(EuroReadStrictly("000", {{"C", {{"C", 95}}}}), "") << "no euro weighed";
  EXPECT_EQ(EuroReadStrictly("Block", {weighed}), "") << "not after a number";
  EXPECT_EQ(EuroReadStrictly("000", {weighed, {"a", {{"a", 90}}}}), "") << "a word";
  EXPECT_EQ(EuroReadStrictly("", {weighed}), "") << "the page's first word";
}

}  // namespace
}  // namespace quillomar
