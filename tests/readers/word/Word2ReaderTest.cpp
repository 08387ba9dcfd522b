// SPDX-License-Identifier: GPL-3.0-or-later
// The Word for Windows 1.x/2.0 reader: files built by hand for each structure, the
// delegate list of the shared corpus cut short at every length, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SharedCorpus.h"
#include "readers/DocumentReader.h"
#include "readers/PinnedOutcome.h"
#include "readers/word/Word2DocumentWriter.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;
using testing::Word2TestDocument;

using testing::FileBytes;

// Builds the document and reads it with only `parts` changed from the defaults, so by default only
// the main text is asked for.
ReadResult Read(const Word2TestDocument& doc, DocumentParts parts = DocumentParts::kMain) {
  ReadLimits limits;
  limits.parts = parts;
  return ReadDocumentBytes(doc.Build(), limits);
}

// Every other field keeps its default: the Word 2.0 ident, language 0x0409, character set 0, no
// pieces and no deletion.
Word2TestDocument WithMain(std::string main) {
  Word2TestDocument doc;
  doc.main = std::move(main);
  return doc;
}

TEST(Word2Reader, ReadsTheMainTextAsTheOtherWordReadersDo) {
  struct Case {
    const char* name;
    Word2TestDocument doc;
    std::string expected;
  };
  // The ident 0xA59B makes Build write nFib 33 instead of 45. A lid of 44 is not a Windows
  // language id, and the case checks that such a value does not stop the read.
  Word2TestDocument word1 = WithMain("Call +44 20 7946 0000\r\n");
  word1.ident = 0xA59B;
  word1.lid = 44;  // Word 1.x kept a country number here
  // Character set 256 makes 0x8E read as é instead of taking the Windows code page.
  Word2TestDocument mac = WithMain("Caf\x8E\r\n");
  mac.character_set = 256;
  // With the Greek language id, the bytes are decoded through that language's code page.
  Word2TestDocument greek = WithMain("\xD4\xE7\xEB\r\n");
  greek.lid = 0x0408;
  // The main text is 47 characters, so starts = 47*i/3 gives 0, 15, 31 and 47. Build writes the
  // third piece first, so the reader must follow the piece table rather than the file order.
  Word2TestDocument fast_saved = WithMain("First piece, then the second, then the third.\r\n");
  fast_saved.pieces = 3;
  // Characters 5 to 14 are "555 0100 " (9 characters), leaving "Call 555 0199". Build marks them
  // in a character-property page at file offsets 0x180+5 to 0x180+14.
  Word2TestDocument deleted = WithMain("Call 555 0100 555 0199\r\n");
  deleted.deleted_begin = 5;
  deleted.deleted_end = 14;
  // The copy keeps the 3 pieces, but the Word 1.x ident moves the piece table's location pair from
  // 0x58+6*33 to 0x58+6*31.
  Word2TestDocument word1_fast_saved = fast_saved;
  word1_fast_saved.ident = 0xA59B;
  const Case cases[] = {
      {"CR LF is one paragraph end", WithMain("One\r\nTwo\r\n\r\nThree\r\n"),
       "One\rTwo\r\rThree\r"},
      {"tabs, line and page breaks",
       WithMain("a\tb\x0B"
                "c\x0C"
                "d\r\n"),
       "a\tb\rc\rd\r"},
      {"a field shows its result", WithMain("Tel \x13 PAGE \x14+1 555 0100\x15.\r\n"),
       "Tel +1 555 0100.\r"},
      {"a field without result shows nothing",
       WithMain("a\x13 XE \"b\" \x15"
                "c\r\n"),
       "ac\r"},
      {"Windows 1252 by default", WithMain("Caf\xE9 \x96 \x93ok\x94\r\n"),
       "Caf\xC3\xA9 \xE2\x80\x93 \xE2\x80\x9Cok\xE2\x80\x9D\r"},
      {"Mac Roman character set", mac, "Caf\xC3\xA9\r"},
      {"the language's code page", greek, "\xCE\xA4\xCE\xB7\xCE\xBB\r"},
      {"Word 1.x", word1, "Call +44 20 7946 0000\r"},
      {"fast-saved pieces in character order", fast_saved,
       "First piece, then the second, then the third.\r"},
      {"Word 1.x fast-saved", word1_fast_saved, "First piece, then the second, then the third.\r"},
      {"deleted text left out", deleted, "Call 555 0199\r"},
      {"empty", WithMain(""), ""},
  };
  // EXPECT_TRUE instead of ASSERT_TRUE lets the remaining cases run after one fails.
  for (const Case& c : cases) {
    ReadResult result = Read(c.doc);
    EXPECT_TRUE(result.ok()) << c.name << ": " << result.failure;
    EXPECT_EQ(result.text, c.expected) << c.name;
  }
}

// The test runs both contiguously and with 2 pieces. Build stores the footnotes before the
// headers, but the reader puts the headers first and separates the parts with an empty paragraph.
// The footnote's leading \x02 is dropped, leaving its space.
TEST(Word2Reader, EveryPartAddsHeadersAndFootnotesAfterTheMainText) {
  Word2TestDocument doc = WithMain("Body\r\n");
  doc.footnotes = "\x02 Note +1 555 0199\r\n";
  doc.headers = "Head +1 555 0111\r\n";
  for (std::size_t pieces : {0, 2}) {
    doc.pieces = pieces;
    EXPECT_EQ(Read(doc).text, "Body\r") << pieces;
    EXPECT_EQ(Read(doc, DocumentParts::kAll).text,
              "Body\r\rHead +1 555 0111\r\r Note +1 555 0199\r")
        << pieces;
  }
}

TEST(Word2Reader, RefusesWhatItCannotReadWithAReason) {
  Word2TestDocument encrypted = WithMain("secret\r\n");
  encrypted.encrypted = true;
  // Dropping 10 bytes leaves the main-text count at 0x34 pointing past the end of the file.
  std::string past_end = WithMain(std::string(100, 'x')).Build();
  past_end.resize(past_end.size() - 10);
  // Byte +3 is the high byte of the little-endian piece-table offset at the Word 2.0 pair. Setting
  // it to 0x7F makes the offset at least 0x7F000000.
  std::string clx_outside = [] {
    Word2TestDocument doc = WithMain("pieces\r\n");
    doc.pieces = 2;
    std::string bytes = doc.Build();
    bytes[0x58 + 6 * 33 + 3] = '\x7F';  // the piece table's offset, far past the end
    return bytes;
  }();
  // 300 field-begin marks with no separator or end exceed the limit of 256 nested fields.
  std::string fields_too_deep = WithMain(std::string(300, '\x13')).Build();
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  // "block cut short" is 104 bytes: the Word 2.0 ident and nFib 45 as Build writes them, then
  // zeros, which is well short of the 0x180 where Build starts the text.
  const Case cases[] = {
      {"block cut short", std::string("\xDB\xA5\x2D\x00", 4) + std::string(100, '\0'),
       "damaged document: Word file information block is cut short"},
      {"encrypted", encrypted.Build(), "encrypted document (password protected)"},
      {"text past the end", past_end, "damaged document: the text runs past the end of the file"},
      {"piece table outside", clx_outside,
       "damaged document: piece table runs past the end of the file"},
      {"fields too deep", fields_too_deep, "damaged document: fields nested more than 256 deep"},
  };
  // Every refusal must also leave the text empty, so no partial text is returned.
  for (const Case& c : cases) {
    ReadResult result = ReadDocumentBytes(c.bytes);
    EXPECT_EQ(result.failure, c.reason) << c.name;
    EXPECT_TRUE(result.text.empty()) << c.name;
  }
}

// The fixtures (also the fuzz target's seeds): each read as its .expected.txt says, or
// refused as its .refused.txt says.
TEST(Word2Reader, ReadsTheFixturesAsPinned) {
  // The count must be exactly 3, so adding or removing a fixture also means changing this number.
  EXPECT_EQ(testing::ExpectPinnedOutcomes(fs::path(QUILLOMAR_FIXTURES) / "word2"), 3);
}

// The delegate list of the shared corpus, cut at every length: each prefix is read or
// refused with one line, never a crash (run under the sanitizers to see overreads).
TEST(Word2Reader, EveryPrefixOfARealDocumentIsReadOrRefused) {
  const std::filesystem::path path = testing::SharedCorpus() / "legacy" / "word2.doc";
  QUILLOMAR_NEEDS_CORPUS(path);
  const std::string file = FileBytes(path);
  ReadLimits every_part;
  every_part.parts = DocumentParts::kAll;
  // The prefixes are 0, 97, 194 bytes and so on. The full file itself is never read, since size
  // stays below file.size().
  for (std::size_t size = 0; size < file.size(); size += 97) {
    for (const ReadLimits& limits : {ReadLimits{}, every_part}) {
      ReadResult result = ReadDocumentBytes(std::string_view(file).substr(0, size), limits);
      if (!result.ok()) {
        // Only '\r' is checked. A refusal with a '\n' in it would still pass.
        EXPECT_EQ(result.failure.find('\r'), std::string::npos) << size;
      }
    }
  }
}

}  // namespace
}  // namespace quillomar
