// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "readers/DocumentReader.h"
#include "readers/FormatReaders.h"
#include "readers/PinnedOutcome.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

// Both fixture-driven tests walk this folder, rooted at QUILLOMAR_FIXTURES, which the build must
// define.
const fs::path kRtfFixtures = fs::path(QUILLOMAR_FIXTURES) / "rtf";

// Reads in binary mode so no line-end translation touches the expected text; a file that cannot be
// opened gives an empty string, not an error.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Expected texts are kept with LF line ends to stay readable; the reader ends lines with
// CR only, which the comparison checks first.
std::string WithLfLineEnds(std::string text) {
  // Each CR becomes one LF, so "a\rb\r" compares as "a\nb\n"; the reader's own output must hold no
  // LF at all, or this would hide it.
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

// Only the nesting depth changes; the default comes from a default-built ReadLimits, so callers
// that pass none read under the reader's usual limit.
ReadResult Rtf(std::string_view bytes, std::size_t max_depth = ReadLimits{}.max_nesting_depth) {
  ReadLimits limits;
  limits.max_nesting_depth = max_depth;
  return ReadRtf(bytes, limits);
}

// Every NAME.rtf beside a NAME.expected.txt reads as exactly that text.
TEST(RtfReader, ReadsEachFixtureAsItsExpectedText) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(kRtfFixtures)) {
    fs::path expected = entry.path();
    // Files other than .rtf, and .rtf files with no expected text beside them, are passed over
    // rather than failed.
    if (entry.path().extension() != ".rtf") continue;
    expected.replace_extension(".expected.txt");
    if (!fs::exists(expected)) continue;
    SCOPED_TRACE(entry.path().filename().string());
    // Goes through ReadDocumentFile, so choosing RTF by content is exercised along with the
    // reading.
    ReadResult result = ReadDocumentFile(entry.path());
    ASSERT_TRUE(result.ok()) << result.failure;
    EXPECT_EQ(result.text.find('\n'), std::string::npos);
    EXPECT_EQ(WithLfLineEnds(result.text), FileBytes(expected));
    ++checked;
  }
  // Without this floor, an empty or misplaced fixture folder would pass with nothing checked.
  EXPECT_GE(checked, 12);
}

// Inputs that once broke the reader (fuzzing finds) read as pinned beside them.
TEST(RtfReader, ReadsEarlierCrashingInputsAsPinned) {
  fs::path regressions = kRtfFixtures / "regressions";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(regressions)) {
    // The pinned outcomes sit in the same folder as the inputs and are not inputs themselves.
    if (testing::IsPinnedOutcomeFile(entry.path())) continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::string bytes = FileBytes(entry.path());
    std::string pinned = testing::PinnedOutcome(entry.path());
    // The RTF reader called directly and the entry point that picks the reader must both give the
    // pinned outcome.
    EXPECT_EQ(testing::OutcomeOf(Rtf(bytes)), pinned);
    EXPECT_EQ(testing::OutcomeOf(ReadDocumentBytes(bytes)), pinned);
    ++checked;
  }
  // An exact count, so a new regression input must raise it.
  EXPECT_EQ(checked, 2);
}

TEST(RtfReader, RefusesGroupsNestedBeyondTheLimit) {
  // "{\rtf1" is level 1 and nine more braces make 10, so a limit of 10 reads it and a limit of 9
  // refuses it; the groups add no space, hence "a555-1234".
  std::string deep = "{\\rtf1 a";
  for (int i = 0; i < 9; ++i) deep += "{";
  deep += "555-1234";
  for (int i = 0; i < 10; ++i) deep += "}";
  EXPECT_EQ(Rtf(deep, 10).text, "a555-1234");
  ReadResult refused = Rtf(deep, 9);
  EXPECT_EQ(refused.failure, "RTF groups nested deeper than 9 levels");

  // A million braces never closed must fail with a reason rather than exhaust the stack.
  std::string bomb(1'000'000, '{');
  EXPECT_FALSE(Rtf("{\\rtf1" + bomb).ok());
  // Many groups one after the other are no problem.
  std::string flat = "{\\rtf1 ";
  // Each group adds the single character "1" and depth never passes 2, so 100,000 groups give
  // 100,000 bytes.
  for (int i = 0; i < 100'000; ++i) flat += "{\\b 1}";
  EXPECT_EQ(Rtf(flat + "}").text.size(), 100'000u);
}

TEST(RtfReader, DamagedDocumentsGiveTheTextSoFar) {
  struct Case {
    std::string bytes, text;
  };
  const Case cases[] = {
      {"{\\rtf1 555-1234\\par more", "555-1234\rmore"},  // never closed
      {"{\\rtf1 a\\bin999999999 bcd}", "a"},             // data past the end
      {"{\\rtf1 a\\bin-5 b}", "ab"},                     // negative count
      {"{\\rtf1 a\\", "a"},                              // lone backslash
      {"{\\rtf1 a\\'4", "a4"},                           // half a hex byte
      {"{\\rtf1 a\\'zz b}", "azz b"},                    // not hex
      {"{\\rtf1 x}} after the end", "x"},                // text after the end
      {"}}{\\rtf1 y}", "y"},                             // stray closing braces
      {"{\\rtf1 \\u99999999999? \\uc99999999999\\u65 abc}z", "\xEF\xBF\xBD A"},  // huge numbers
      {"{\\rtf1\\ansicpg932 \\'82}", "\xEF\xBF\xBD"},                            // lead byte alone
      {"{\\rtf1\\ansicpg-5\\fcharset-1 \\'e9}", "\xC3\xA9"},  // nonsense code page
      {"{\\rtf1 \\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop12345678901234567890 ok}", "ok"},
  };
  // Every damaged input still counts as ok(); only the text it yields is checked.
  for (const Case& c : cases) {
    ReadResult result = Rtf(c.bytes);
    EXPECT_TRUE(result.ok()) << c.bytes << ": " << result.failure;
    EXPECT_EQ(result.text, c.text) << c.bytes;
  }
}

// The limits are taken by value, so forcing every part leaves the caller's copy unchanged.
ReadResult RtfAllParts(std::string_view bytes, ReadLimits limits = {}) {
  limits.parts = DocumentParts::kAll;
  return ReadRtf(bytes, limits);
}

TEST(RtfReader, ReadsEachPartAfterTheMainTextWhenAsked) {
  struct Case {
    std::string body, main, parts;
  };
  const Case cases[] = {
      {"{\\header \\pard Head 555-0101\\par}Body 555-0100\\par", "Body 555-0100\r",
       "Head 555-0101\r"},
      {"{\\headerl L1}{\\headerr R2}{\\headerf F3}{\\footer 4}{\\footerl 5}{\\footerr 6}"
       "{\\footerf \\pard\\par}Body",
       "Body", "L1\rR2\rF3\r4\r5\r6\r"},
      {"Body{\\footnote\\pard{\\super\\chftn} Note 555-0102\\par} 555-0100\\par", "Body 555-0100\r",
       " Note 555-0102\r"},
      {"Body{\\footnote\\ftnalt End 555-0103}\\par", "Body\r", "End 555-0103\r"},
      {"{\\*\\atnid JD}{\\*\\atnauthor Jo 555-9999}\\chatn"
       "{\\*\\annotation{\\*\\atndate 1}Comment 555-0104\\par}Body\\par",
       "Body\r", "Comment 555-0104\r"},
      {"{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn t}{\\sv 555-9999}}{\\shptxt Box 555-0105\\par}}"
       "{\\shprslt Box 555-0105\\par}}Body\\par",
       "Body\r", "Box 555-0105\r"},
      {"{\\*\\do\\dobxcolumn{\\dptxbxtext Old box 555-0106\\par}}Body\\par", "Body\r",
       "Old box 555-0106\r"},
      // Field instructions, deletions and hidden text stay out of the parts too.
      {"{\\footer {\\field{\\*\\fldinst HYPERLINK \"tel:5559999\"}{\\fldrslt Call 555-0107}}"
       "{\\deleted 555-9998}{\\v 555-9997}\\par}Body\\par",
       "Body\r", "Call 555-0107\r"},
      // What a part says about the document's code page and fonts leaves the main text be.
      {"{\\header \\ansicpg1251\\deff1{\\fonttbl{\\f1\\fcharset204 X;}}Head}Caf\\'e9", "Caf\u00E9",
       "Head\r"},
      {"{\\fonttbl{\\f0\\fcharset0 A;}{\\*\\do\\f0\\fcharset238 B;}}\\f0 \\'a1", "\u00A1", ""},
      // Other optional destinations stay unread.
      {"{\\*\\unknown 555-9999}{\\*\\header Head}Body\\par", "Body\r", "Head\r"},
  };
  for (const Case& c : cases) {
    std::string bytes = "{\\rtf1\\ansi " + c.body + "}";
    SCOPED_TRACE(bytes);
    EXPECT_EQ(Rtf(bytes).text, c.main);
    ReadResult all = RtfAllParts(bytes);
    ASSERT_TRUE(all.ok()) << all.failure;
    // Main text and parts are separated by an empty line: "Body" with parts "L1\r…" must give
    // "Body\r\rL1\r…", while "Body\r" gains only the one CR before the parts; with no parts the
    // main text stands alone.
    bool ends_paragraph = c.parts.empty() || c.main.empty() || c.main.back() == '\r';
    std::string joined = ends_paragraph ? c.main : c.main + "\r";
    EXPECT_EQ(all.text, joined + (c.parts.empty() ? "" : "\r" + c.parts));
  }
}

TEST(RtfReader, PutsThePartsInOrderAfterTheMainText) {
  ReadLimits limits;
  limits.parts = DocumentParts::kAll;
  ReadResult all = ReadDocumentFile(kRtfFixtures / "headers-footnotes.rtf", limits);
  ASSERT_TRUE(all.ok()) << all.failure;
  // The parts follow the fixture's own expected main text, in the order given here.
  EXPECT_EQ(WithLfLineEnds(all.text),
            FileBytes(kRtfFixtures / "headers-footnotes.expected.txt") +
                "\nHeader 555-0001\nFooter 555-0002\nFirst 555-0003\n\n Note 555-0004\n"
                "\nEndnote 555-0005\n\nComment 555-0006\n\nBox 555-0007\n");
}

// Parts nested in parts, or very many of them, cost no more than the groups they are.
TEST(RtfReader, ManyAndNestedPartsStayLinear) {
  // Each round opens a footnote and a header inside it, so 100 rounds reach 201 levels, under the
  // default of 256; the 200 braces plus one close them all.
  std::string nested = "{\\rtf1 Body";
  for (int i = 0; i < 100; ++i) nested += "{\\footnote f{\\header h";
  nested += std::string(200, '}') + "}";
  ReadResult all = RtfAllParts(nested);
  ASSERT_TRUE(all.ok()) << all.failure;
  // Each kind of part is gathered into one run, headers before footnotes, whatever their nesting.
  EXPECT_EQ(all.text, "Body\r\r" + std::string(100, 'h') + "\r\r" + std::string(100, 'f') + "\r");

  std::string flat = "{\\rtf1 ";
  for (int i = 0; i < 100'000; ++i) flat += "{\\footnote 1}";
  // The output size is pinned at two bytes per footnote, so it grows in step with their number.
  EXPECT_EQ(RtfAllParts(flat + "}").text.size(), 200'000u);

  std::string bomb = "{\\rtf1";
  for (int i = 0; i < 100'000; ++i) bomb += "{\\header ";
  // 100,000 header groups left open are refused at the default depth of 256 levels, not read.
  EXPECT_EQ(RtfAllParts(bomb).failure, "RTF groups nested deeper than 256 levels");
}

TEST(RtfReader, PartsStayWithinTheTextBudget) {
  ReadLimits limits;
  // Parts count against max_text_bytes as the main text does: the 100 footers fit within 1000
  // bytes, and adding 100 footnotes passes it.
  limits.max_text_bytes = 1000;
  std::string bytes = "{\\rtf1 Body";
  for (int i = 0; i < 100; ++i) bytes += "{\\footer 555-0100\\par}";
  EXPECT_TRUE(RtfAllParts(bytes + "}", limits).ok());
  for (int i = 0; i < 100; ++i) bytes += "{\\footnote 555-0100\\par}";
  EXPECT_FALSE(RtfAllParts(bytes + "}", limits).ok());
}

TEST(RtfReader, IsChosenByContentNotByName) {
  // There is no file name here; the "{\rtf" at the start alone picks the RTF reader.
  ReadResult result = ReadDocumentBytes("{\\rtf1\\ansi Phone: 555-1234\\par}");
  ASSERT_TRUE(result.ok()) << result.failure;
  EXPECT_EQ(result.text, "Phone: 555-1234\r");
}

}  // namespace
}  // namespace quillomar
