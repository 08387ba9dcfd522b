// SPDX-License-Identifier: GPL-3.0-or-later
// The Word binary reader: golden LibreOffice documents, and crafted documents for the
// structures and damage LibreOffice never writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "readers/DocumentReader.h"
#include "readers/FormatReaders.h"
#include "readers/PinnedOutcome.h"
#include "readers/word/WordDocumentWriter.h"

namespace quillomar {
namespace {

using testing::Piece16;
using testing::Piece8;
using testing::TestMark;
using testing::WordTestDocument;

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

ReadResult Read(const WordTestDocument& doc, ReadLimits limits = {}) {
  std::string bytes = doc.Build();
  return ReadCompoundFile(bytes, limits);
}

std::string TextOf(const WordTestDocument& doc) {
  ReadResult result = Read(doc);
  EXPECT_TRUE(result.ok()) << result.failure;
  return result.text;
}

TEST(WordBinaryReader, GoldenDocumentsGiveTheirExpectedText) {
  std::filesystem::path folder = std::filesystem::path(QUILLOMAR_FIXTURES) / "doc";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".doc") continue;
    std::filesystem::path expected = entry.path();
    expected.replace_extension(".expected.txt");
    SCOPED_TRACE(entry.path().filename().string());
    ReadResult result = ReadDocumentFile(entry.path());
    ASSERT_TRUE(result.ok()) << result.failure;
    EXPECT_EQ(result.text, FileBytes(expected));
    ++checked;
  }
  EXPECT_GE(checked, 8);
}

TEST(WordBinaryReader, JoinsEightAndSixteenBitPieces) {
  WordTestDocument doc;
  // 0x93/0x94 are curly quotes in 8-bit pieces; the number is split across pieces.
  doc.pieces = {Piece8("\x93"
                       "Call\x94 555-"),
                Piece16(u"12"), Piece8("34 caf\xE9\r")};
  EXPECT_EQ(TextOf(doc), "\u201CCall\u201D 555-1234 caf\u00E9\r");
}

TEST(WordBinaryReader, MapsWordControlCharacters) {
  struct Case {
    const char16_t* stored;
    const char* text;
  };
  const Case cases[] = {
      {u"a\x0007"
       u"b\x0007\x0007\r",
       "a\rb\r\r\r"},  // cell and row ends
      {u"555-1111\x000B"
       u"555-2222\r",
       "555-1111\r555-2222\r"},  // line break
      {u"a\x000C"
       u"b\x000E"
       u"c\r",
       "a\rb\rc\r"},  // page and column breaks
      {u"555\x001E"
       u"1234 op\x001Ftional\r",
       "555-1234 optional\r"},
      {u"x\x0001y\x0008z\x0002!\x0005\r", "xyz!\r"},  // picture, drawing, note, comment anchors
      {u"tab\tnbsp\u00A0555\r", "tab\tnbsp\u00A0555\r"},
      {u"\x0013 PAGE \x0014"
       u"7\x0015\r",
       "7\r"},  // field: result only
      {u"a\x0013 SET x \x0015"
       u"b\r",
       "ab\r"},  // field without result
      {u"\x0013 IF \x0013 REF x \x0014"
       u"1\x0015 = 1 \x0014"
       u"yes \x0013 PAGE \x0014"
       u"2\x0015\x0015!\r",
       "yes 2!\r"},  // nested fields
      {u"stray\x0014 \x0015marks\r", "stray marks\r"},
      {u"\xD83D\xDE00 \xD800x\r", "\U0001F600 \uFFFDx\r"},  // surrogate pair, unpaired one
  };
  for (const Case& c : cases) {
    WordTestDocument doc;
    doc.pieces = {Piece16(c.stored)};
    EXPECT_EQ(TextOf(doc), c.text) << c.text;
  }
}

TEST(WordBinaryReader, LeavesOutDeletedTextAndShowsSymbols) {
  WordTestDocument doc;
  doc.pieces = {Piece16(u"Call 555-0000 (555-1234\r")};
  // sprmCFRMarkDel on "555-0000 ", then sprmCSymbol (font 2, U+260E) on the placeholder "(".
  doc.marks = {{0, 5, 14, std::string("\x00\x08\x01", 3)},
               {0, 14, 15, std::string("\x09\x6A\x02\x00\x0E\x26", 6)}};
  EXPECT_EQ(TextOf(doc), "Call \u260E555-1234\r");
}

TEST(WordBinaryReader, ReadsOnlyTheMainText) {
  WordTestDocument doc;
  doc.pieces = {Piece8("Body 555-1234\r"), Piece8("Header 555-9999\r")};
  doc.ccp_text = 14;
  EXPECT_EQ(TextOf(doc), "Body 555-1234\r");
  doc.ccp_text = 1000;  // more than the pieces hold: the text there is
  EXPECT_EQ(TextOf(doc), "Body 555-1234\rHeader 555-9999\r");
}

ReadLimits AllParts() {
  ReadLimits limits;
  limits.parts = DocumentParts::kAll;
  return limits;
}

// The three ways a document stores its characters: Word 97 pieces, Word 6/95 pieces, and
// Word 6/95 text in one stretch without a piece table.
std::vector<WordTestDocument> EachLayout() {
  WordTestDocument word97, word6, word6_contiguous;
  word6.word6 = word6_contiguous.word6 = true;
  word6_contiguous.piece_table = false;
  return {word97, word6, word6_contiguous};
}

TEST(WordBinaryReader, ReadsEachSubDocumentAfterTheMainTextWhenAsked) {
  const std::string body = "Body 555-0100\r";
  struct Case {
    std::size_t sub_document;  // index into ccp_sub_documents
    std::string stored, text;
  };
  const Case cases[] = {
      {0, "\x02 Note 555-0101\r", " Note 555-0101\r"},
      // Note separators, empty headers and the guard paragraph add nothing.
      {1, "\x03\r\x04\r\r\rHead 555-0102\r\rFoot 555-0103\r\r", "Head 555-0102\rFoot 555-0103\r"},
      {2, "Macro 555-9999\r", ""},
      {3, "\005Comment 555-0104\r", "Comment 555-0104\r"},
      {4, "\002End 555-0105\r", "End 555-0105\r"},
      {5, "Box 555-0106", "Box 555-0106\r"},  // cut short: the part still ends its paragraph
      {6, "Header box 555-0107\r", "Header box 555-0107\r"},
      // Field codes stay out; a field left open in one part does not swallow the next.
      {0, "\x13 HYPERLINK \"tel:5559999\" \x14Link 555-0108\x15 \x13 open", "Link 555-0108 \r"},
  };
  for (const WordTestDocument& layout : EachLayout()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(layout.word6 ? "Word 6 " : "Word 97 ") + c.stored);
      WordTestDocument doc = layout;
      doc.pieces = {Piece8(body + c.stored + "\r")};
      doc.ccp_text = static_cast<std::int64_t>(body.size());
      doc.ccp_sub_documents[c.sub_document] = static_cast<std::uint32_t>(c.stored.size());
      EXPECT_EQ(TextOf(doc), body);
      ReadResult all = Read(doc, AllParts());
      ASSERT_TRUE(all.ok()) << all.failure;
      EXPECT_EQ(all.text, body + (c.text.empty() ? "" : "\r" + c.text));
    }
  }
}

// Each header and footer is a part of its own, so that a number ending one cannot run
// into digits starting the next; where the table of their starts is damaged, the headers
// read as one part.
TEST(WordBinaryReader, EachHeaderAndFooterIsAPartOfItsOwn) {
  const std::string body = "Body\r";
  const std::string headers = "\x03\r\x04\rHead 555-0102\r0103 Foot\r\r";  // 2 separators
  const std::string split = body + "\rHead 555-0102\r\r0103 Foot\r";
  const std::string whole = body + "\rHead 555-0102\r0103 Foot\r";
  struct Case {
    const char* name;
    std::vector<std::uint32_t> starts;
    std::int64_t offset_override;
    std::string text;
  };
  const Case cases[] = {
      {"separators, header, footer, guard", {0, 2, 4, 18, 28, 29}, -1, split},
      {"starts past the end are cut to it", {0, 2, 4, 18, 1000, 5000}, -1, split},
      {"no table", {}, -1, whole},
      {"starts that go back", {0, 18, 4, 29}, -1, whole},
      {"table outside its stream", {0, 2, 4, 18, 28, 29}, 1 << 30, whole},
  };
  for (const WordTestDocument& layout : EachLayout()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(layout.word6 ? "Word 6 " : "Word 97 ") + c.name);
      WordTestDocument doc = layout;
      doc.pieces = {Piece8(body + headers)};
      doc.ccp_text = static_cast<std::int64_t>(body.size());
      doc.ccp_sub_documents[1] = static_cast<std::uint32_t>(headers.size());
      doc.header_story_starts = c.starts;
      doc.header_stories_offset_override = c.offset_override;
      ReadResult all = Read(doc, AllParts());
      ASSERT_TRUE(all.ok()) << all.failure;
      EXPECT_EQ(all.text, c.text);
      EXPECT_EQ(Read(doc).text, body);
    }
  }
}

TEST(WordBinaryReader, ReadsTheHeadersAndNotesOfAWordDocument) {
  auto path = std::filesystem::path(QUILLOMAR_FIXTURES) / "doc" / "header-footnote.doc";
  ReadResult all = ReadDocumentFile(path, AllParts());
  ASSERT_TRUE(all.ok()) << all.failure;
  EXPECT_EQ(all.text,
            "Body 555-0001 continues.\rEndnote here.\r\rHeader 555-7777\r\rFooter 555-6666\r"
            "\r\tFootnote 555-9999\r\r\tEndnote 555-8888\r");
}

TEST(WordBinaryReader, OrdersPartsAndLeavesOutTheirDeletedText) {
  WordTestDocument doc;
  // Stored in the file's order; main text without its last paragraph mark.
  doc.pieces = {Piece8("Body 555-0100"),
                Piece16(u"Note 555-0101 old 555-9999\r"),
                Piece8("Head 555-0102\r"),
                Piece8("Comment 555-0103\r"),
                Piece8("End 555-0104\r"),
                Piece8("Box 555-0105\r"),
                Piece8("\r")};
  doc.ccp_text = 13;
  doc.ccp_sub_documents = {27, 14, 0, 17, 13, 13, 0};
  doc.marks = {{1, 14, 26, std::string("\x00\x08\x01", 3)}};  // "old 555-9999" deleted
  ReadResult all = Read(doc, AllParts());
  ASSERT_TRUE(all.ok()) << all.failure;
  EXPECT_EQ(all.text,
            "Body 555-0100\r\rHead 555-0102\r\rNote 555-0101 \r\rEnd 555-0104\r"
            "\rComment 555-0103\r\rBox 555-0105\r");
}

// Sub-document counts are whatever the file says: past the pieces, summing past 32 bits,
// or a main text that already claims everything. The main text reads as without parts.
TEST(WordBinaryReader, UntrustedSubDocumentCountsStayWithinThePieces) {
  constexpr std::uint32_t kMax = 0xFFFFFFFF;
  struct Case {
    const char* name;
    std::int64_t ccp_text;
    std::array<std::uint32_t, 7> counts;
    std::string text;
  };
  const Case cases[] = {
      {"footnotes past the end", 14, {1000, 0, 0, 0, 0, 0, 0}, "Body 555-0100\r\rTail 555-0101\r"},
      {"every count huge",
       14,
       {kMax, kMax, kMax, kMax, kMax, kMax, kMax},
       "Body 555-0100\r\rTail 555-0101\r"},
      {"sum wraps to the text",
       14,
       {kMax - 13, 0, 0, 0, 0, 0, 28},
       "Body 555-0100\r\rTail 555-0101\r"},
      {"main text claims all", kMax, {5, 5, 5, 5, 5, 5, 5}, "Body 555-0100\rTail 555-0101\r"},
      {"headers after nothing", 0, {0, 14, 0, 0, 0, 0, 0}, "Body 555-0100\r"},
  };
  for (const WordTestDocument& layout : EachLayout()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(layout.word6 ? "Word 6 " : "Word 97 ") + c.name);
      WordTestDocument doc = layout;
      doc.pieces = {Piece8("Body 555-0100\rTail 555-0101\r")};
      doc.ccp_text = c.ccp_text;
      doc.ccp_sub_documents = c.counts;
      ReadResult main = Read(doc), all = Read(doc, AllParts());
      EXPECT_EQ(all.failure, main.failure);
      EXPECT_EQ(all.text.substr(0, main.text.size()), main.text);
      if (all.ok()) {
        EXPECT_EQ(all.text, c.text);
      }
    }
  }
}

// Pieces that repeat the same bytes may not multiply the parts' text either.
TEST(WordBinaryReader, PartsShareTheMainTextsCharacterBudget) {
  WordTestDocument doc;
  doc.pieces.assign(2000, Piece8(std::string(999, 'x') + "\r"));
  doc.repeat_first_piece = true;
  doc.ccp_text = 1000;
  doc.ccp_sub_documents = {0, 0xFFFFFFFF, 0, 0, 0, 0, 0};
  ReadResult all = Read(doc, AllParts());
  ASSERT_TRUE(all.ok()) << all.failure;
  EXPECT_EQ(all.text.substr(0, 1000), std::string(999, 'x') + "\r");
  EXPECT_LT(all.text.size(), 2 * doc.Build().size());
}

TEST(WordBinaryReader, ReadsWord6Documents) {
  struct Case {
    const char* name;
    std::string stored;
    std::vector<std::uint8_t> font_character_sets;
    std::uint16_t lid, character_set;
    bool piece_table;
    const char* text;
  };
  const Case cases[] = {
      {"Western", "Caf\xE9 555-1234\r", {0, 2}, 0x0409, 0, false, "Caf\u00E9 555-1234\r"},
      {"Cyrillic fonts",
       "\xD2\xE5\xEB. 555\r",
       {0, 204, 204, 2},
       0x0409,
       0,
       true,
       "\u0422\u0435\u043B. 555\r"},
      {"Central European language", "\x9A\xE8 555\r", {}, 0x0405, 0, false, "\u0161\u010D 555\r"},
      {"Macintosh", "Caf\x8E 555\r", {0}, 0x0409, 256, false, "Caf\u00E9 555\r"},
      {"Japanese",
       "\x93\x64\x98\x62 03-1234-5678\r",
       {128},
       0x0411,
       0,
       true,
       "\u96FB\u8A71 03-1234-5678\r"},
      {"Korean, a damaged character before a paragraph end",
       "\xB0\r555\r",
       {129},
       0x0412,
       0,
       true,
       "\uFFFD\r555\r"},
      {"Japanese, a damaged character before a paragraph end",
       "A\x93\r\x93\x64\x98\x62 1\r",
       {128},
       0x0411,
       0,
       true,
       "A\uFFFD\r\u96FB\u8A71 1\r"},
      {"fields and breaks",
       "a\x13 PAGE \x14"
       "1\x15\x0B"
       "b\x1E"
       "c\r",
       {0},
       0x0409,
       0,
       true,
       "a1\rb-c\r"},
  };
  for (const Case& c : cases) {
    WordTestDocument doc;
    doc.word6 = true;
    doc.pieces = {Piece8(c.stored)};
    doc.font_character_sets = c.font_character_sets;
    doc.lid = c.lid;
    doc.character_set = c.character_set;
    doc.piece_table = c.piece_table;
    EXPECT_EQ(TextOf(doc), c.text) << c.name;
  }
}

TEST(WordBinaryReader, ReadsWord6DocumentsWithExtendedCharacters) {
  // Far East editions of Word 6/95 flag 16-bit text in the file information block.
  WordTestDocument doc;
  doc.word6 = true;
  doc.flags = 0x1000;
  doc.pieces = {Piece16(u"\u96FB\u8A71 555-1234\r")};
  EXPECT_EQ(TextOf(doc), "\u96FB\u8A71 555-1234\r");
}

TEST(WordBinaryReader, LeavesOutWord6DeletedText) {
  WordTestDocument doc;
  doc.word6 = true;
  doc.pieces = {Piece8("Old 555-0000 new 555-1212\r")};
  doc.marks = {{0, 4, 13, std::string("\x41\x01", 2)}};  // sprmCFStrikeRM
  EXPECT_EQ(TextOf(doc), "Old new 555-1212\r");
}

// The tracked-deletion toggle: 0 off, 1 on, 0x80 "as the style" (off: styles are not
// read), 0x81 "against the style" (on).
TEST(WordBinaryReader, DeletionToggleValuesInWord97AndWord6) {
  struct Case {
    std::uint8_t value;
    const char* text;
  };
  const Case cases[] = {{0x00, "Old 555-0000 new\r"},
                        {0x01, "Old new\r"},
                        {0x80, "Old 555-0000 new\r"},
                        {0x81, "Old new\r"}};
  for (bool word6 : {false, true}) {
    for (const Case& c : cases) {
      WordTestDocument doc;
      doc.word6 = word6;
      doc.pieces = {Piece8("Old 555-0000 new\r")};
      // sprmCFRMarkDel (Word 97: 0x0800) or sprmCFStrikeRM (Word 6: 65) on "555-0000 ".
      std::string toggle = word6 ? std::string("\x41") : std::string("\x00\x08", 2);
      doc.marks = {{0, 4, 13, toggle + static_cast<char>(c.value)}};
      EXPECT_EQ(TextOf(doc), c.text)
          << (word6 ? "Word 6, value " : "Word 97, value ") << int{c.value};
    }
  }
}

TEST(WordBinaryReader, RefusesWithAReason) {
  struct Case {
    const char* name;
    WordTestDocument doc;
    const char* reason;
  };
  WordTestDocument plain;
  plain.pieces = {Piece8("555-1234\r")};
  auto with = [&](auto change) {
    WordTestDocument doc = plain;
    change(doc);
    return doc;
  };
  const Case cases[] = {
      {"encrypted", with([](auto& d) { d.flags = 0x0100; }),
       "encrypted document (password protected)"},
      {"encrypted Word 6", with([](auto& d) {
         d.word6 = true;
         d.flags = 0x0100;
       }),
       "encrypted document (password protected)"},
      {"Word 2", with([](auto& d) { d.n_fib = 45; }), "Word 2.0 document: not supported"},
      {"piece outside", with([](auto& d) { d.piece_offset_override = 0x10000000; }),
       "damaged document: piece table points outside the WordDocument stream"},
      {"no table stream", with([](auto& d) { d.omit_table_stream = true; }),
       "damaged document: no 0Table stream"},
      {"pieces repeating the text", with([](auto& d) {
         d.pieces.assign(2000, Piece8(std::string(1000, 'x')));
         d.repeat_first_piece = true;
       }),
       "damaged document: piece table repeats the text too often"},
      {"fields too deep", with([](auto& d) { d.pieces = {Piece8(std::string(300, '\x13'))}; }),
       "damaged document: fields nested more than 256 deep"},
  };
  for (const Case& c : cases) {
    ReadResult result = Read(c.doc);
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.failure, c.reason) << c.name;
  }
}

TEST(WordBinaryReader, NamesOtherCompoundFiles) {
  struct Case {
    const char* stream;
    const char* reason;
  };
  const Case cases[] = {
      {"EncryptedPackage", "encrypted document (password protected)"},
      {"Workbook", "Excel workbook"},
      {"PowerPoint Document", "PowerPoint presentation"},
      {"Contents", "OLE2 compound file without a Word document"},
      // Works streams that libwps does not take as a Works document stay refused.
      {"MatOST", "Works document"},
      {"CONTENTS", "OLE2 compound file without a Word document"},
  };
  for (const Case& c : cases) {
    std::string bytes = testing::WriteCompoundFile({{c.stream, "data"}});
    EXPECT_EQ(ReadCompoundFile(bytes, {}).failure, c.reason);
  }
  std::string truncated = testing::WriteCompoundFile({{"WordDocument", "x"}}).substr(0, 600);
  EXPECT_EQ(ReadCompoundFile(truncated, {}).failure, "damaged OLE2 compound file");
  EXPECT_EQ(ReadCompoundFile(testing::WriteCompoundFile({{"WordDocument", ""}}), {}).failure,
            "damaged document: no Word file information block");
}

TEST(WordBinaryReader, RefusesHostileDirectoriesBeforeLibgsfWalksThem) {
  using testing::DirectoryShape;
  using testing::WriteCompoundFileDirectory;
  EXPECT_EQ(ReadCompoundFile(WriteCompoundFileDirectory(35000, DirectoryShape::kChain), {}).failure,
            "damaged OLE2 compound file: directory nested too deeply");
  EXPECT_EQ(
      ReadCompoundFile(WriteCompoundFileDirectory(100000, DirectoryShape::kBalanced), {}).failure,
      "damaged OLE2 compound file: directory of over 16384 entries");
  // Within the bounds, chained or balanced, the directory is read as before.
  for (DirectoryShape shape : {DirectoryShape::kChain, DirectoryShape::kBalanced})
    EXPECT_EQ(ReadCompoundFile(WriteCompoundFileDirectory(2000, shape), {}).failure,
              "OLE2 compound file without a Word document");
}

TEST(WordBinaryReader, NamesADamagedWordDocumentEntry) {
  std::string bytes = testing::WriteCompoundFile({{"WordDocument", "x"}});
  // The directory follows the one allocation-table sector; entry 1 is WordDocument, here
  // of a kind no compound file knows, so libgsf leaves it out.
  bytes[512 * 2 + 128 + 66] = 7;
  EXPECT_EQ(ReadCompoundFile(bytes, {}).failure,
            "damaged document: WordDocument stream unreadable");
}

TEST(WordBinaryReader, SurvivesDamagedFilesFoundByFuzzing) {
  std::filesystem::path folder = std::filesystem::path(QUILLOMAR_FIXTURES) / "doc" / "regression";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (testing::IsPinnedOutcomeFile(entry.path())) continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::string bytes = FileBytes(entry.path());
    EXPECT_EQ(testing::OutcomeOf(ReadCompoundFile(bytes, {})),
              testing::PinnedOutcome(entry.path()));
    ++checked;
  }
  EXPECT_EQ(checked, 1);
  std::string leak = FileBytes(folder / "libgsf-directory-leak.doc");
  EXPECT_EQ(ReadCompoundFile(leak, {}).failure, "OLE2 compound file without a Word document");
}

}  // namespace
}  // namespace quillomar

// libgsf 1.14.50 loses a few bytes of its directory on some damaged compound files (see
// the regression fixture above); only leaks of our own code should fail the sanitizer run.
// The fast unwinder stops inside GLib, hence the GLib entry.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgsf-1.so\nleak:libglib-2.0.so\n";
}
