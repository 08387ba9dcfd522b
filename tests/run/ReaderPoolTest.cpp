// SPDX-License-Identifier: GPL-3.0-or-later
// The reader processes give the text reading in this process gives, code pages
// included: every converter a document may need was loaded before the sandbox closed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "readers/DocumentReader.h"
#include "readers/ReaderFamily.h"
#include "readers/pdf/TextPdf.h"
#include "readers/word/WordDocumentWriter.h"
#include "run/ReaderPool.h"
#include "worker/WorkerProtocol.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;
using testing::Piece16;
using testing::Piece8;
using testing::WordTestDocument;

// The pool is built once, before the loop, so every case reads through the same pool. Each case is
// a Word 6 document with a single 8-bit piece. It must come back from the pool with the same text
// and failure as ReadDocumentBytes gives in this process.
TEST(ReaderPool, Word6CodePagesReadAsInProcess) {
  // name only labels failure messages. An empty font_character_sets, as in the Central European
  // case, leaves the document with no font character sets at all.
  struct Case {
    const char* name;
    std::string stored;
    std::vector<std::uint8_t> font_character_sets;
    std::uint16_t lid, character_set;
  };
  const Case cases[] = {
      {"Western", "Caf\xE9 555-1234\r", {0, 2}, 0x0409, 0},
      {"Cyrillic", "\xD2\xE5\xEB. 555\r", {0, 204, 204, 2}, 0x0409, 0},
      {"Central European", "\x9A\xE8 555\r", {}, 0x0405, 0},
      {"Greek", "\xC1\xE2 555\r", {161}, 0x0408, 0},
      {"Thai", "\xA1\xA2 555\r", {222}, 0x041E, 0},
      {"Macintosh", "Caf\x8E 555\r", {0}, 0x0409, 256},
      {"Japanese", "\x93\x64\x98\x62 03-1234-5678\r", {128}, 0x0411, 0},
      {"Simplified Chinese", "\xB5\xE7\xBB\xB0 555\r", {134}, 0x0804, 0},
      {"Korean", "\xC0\xFC\xC8\xAD 555\r", {129}, 0x0412, 0},
      {"Traditional Chinese", "\xB9\x71\xB8\xDC 555\r", {136}, 0x0404, 0},
  };
  ReaderPool pool(QUILLOMAR_READER, ReaderLimits{}, ReaderPrograms::kByFamily);
  for (const Case& c : cases) {
    WordTestDocument doc;
    doc.word6 = true;
    doc.pieces = {Piece8(c.stored)};
    doc.font_character_sets = c.font_character_sets;
    doc.lid = c.lid;
    doc.character_set = c.character_set;
    const std::string bytes = doc.Build();
    ReadResult expected = ReadDocumentBytes(bytes);
    ReadResult isolated = pool.ReadBytes(bytes);
    EXPECT_EQ(isolated.failure, expected.failure) << c.name;
    EXPECT_EQ(isolated.text, expected.text) << c.name;
    // Matching text and failure would still pass if both reads failed alike, so success is
    // required as well.
    EXPECT_TRUE(isolated.ok()) << c.name;
  }
  // Far East 16-bit text.
  WordTestDocument wide;
  wide.word6 = true;
  wide.flags = 0x1000;
  // This read has no in-process counterpart. The text is compared with the same characters written
  // as a narrow literal.
  wide.pieces = {Piece16(u"\u96FB\u8A71 555-1234\r")};
  EXPECT_EQ(pool.ReadBytes(wide.Build()).text, "\u96FB\u8A71 555-1234\r");
}

// A flat OpenDocument text whose footer holds a fax number.
const std::string kLetterWithFooter =
    "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:master-styles>"
    "<style:master-page style:name=\"Standard\"><style:footer><text:p>Fax 212-555-0199</text:p>"
    "</style:footer></style:master-page></office:master-styles><office:body><office:text>"
    "<text:p>Call 212-555-0147</text:p></office:text></office:body></office:document>";

TEST(ReaderPool, ReadsThePartsAskedForAsInProcess) {
  ReaderPool pool(QUILLOMAR_READER, ReaderLimits{});
  // Only the body paragraph comes back, ended by "\r". The footer's fax number is left out.
  ReadResult main_text = pool.ReadBytes(kLetterWithFooter, DocumentParts::kMain);
  EXPECT_EQ(main_text.text, "Call 212-555-0147\r");
  // Reading without naming the parts gives the same text as DocumentParts::kMain.
  EXPECT_EQ(pool.ReadBytes(kLetterWithFooter).text, main_text.text);
  // ReadDocumentBytes takes the parts inside a ReadLimits, while the pool takes them as an
  // argument. This builds the in-process side of the same request.
  ReadLimits every_part;
  every_part.parts = DocumentParts::kAll;
  ReadResult all_parts = pool.ReadBytes(kLetterWithFooter, DocumentParts::kAll);
  EXPECT_EQ(all_parts.text, ReadDocumentBytes(kLetterWithFooter, every_part).text);
  // Reading every part keeps the main text first and puts the footer text somewhere after it.
  EXPECT_TRUE(all_parts.text.starts_with(main_text.text)) << all_parts.text;
  EXPECT_NE(all_parts.text.find("Fax 212-555-0199\r"), std::string::npos) << all_parts.text;
}

TEST(ReaderPool, ReasonsForAReaderThatCannotStart) {
  ReaderPool missing("/nonexistent/quillomar-reader", ReaderLimits{});
  EXPECT_FALSE(missing.CanStart());
  // The reason names the program's path followed by the system's error text.
  EXPECT_EQ(missing.ReadBytes("x").failure,
            "the reader could not be started: /nonexistent/quillomar-reader: No such file or "
            "directory");
  ReaderPool pool(QUILLOMAR_READER, ReaderLimits{});
  EXPECT_TRUE(pool.CanStart());
  // 1 << 30 bytes is a whole number of GiB, so it prints as "1 GiB". 1536 << 20 is 1.5 GiB, so it
  // stays in MiB.
  EXPECT_EQ(MemoryText(std::size_t{1} << 30), "1 GiB");
  EXPECT_EQ(MemoryText(std::size_t{1536} << 20), "1536 MiB");

  // A reader that the system does not let install its filter ends before reading; the
  // document says so, not a bare exit status.
  const fs::path refused = fs::temp_directory_path() / "quillomar-reader-without-sandbox";
  // The script ends at once with kNoSandboxExit. The pool must turn that exit status into the
  // sandbox reason below.
  std::ofstream(refused) << "#!/bin/sh\nexit " << kNoSandboxExit << "\n";
  // The permissions are replaced with the owner's read, write and execute bits, so the script can
  // be run.
  fs::permissions(refused, fs::perms::owner_all);
  ReaderPool unprotected(refused.string(), ReaderLimits{});
  EXPECT_EQ(unprotected.ReadBytes("212-555-0147").failure,
            "the reader stopped: the system refused its sandbox (a seccomp filter), so it reads "
            "nothing");
  // The EXPECT above does not end the test when it fails, so the file is removed either way.
  fs::remove(refused);
}

// Each family's program reads its own formats as the reader of every format does, and
// refuses the others' (the run never sends them one).
TEST(ReaderPool, EachFamilysProgramReadsOnlyItsFamily) {
  // The documents cover several formats, so each family's program meets some of its own and some
  // of the others'. The explicit lengths matter: the second byte string holds NULs, and without
  // its 29 it would stop after 2 bytes.
  const std::string documents[] = {
      "plain text 212-555-0147",
      MakeTextPdf({{{72, 72, 12, "212-555-0148"}}}),
      [] {
        WordTestDocument word;
        word.pieces = {Piece8("212-555-0149\r")};
        return word.Build();
      }(),
      kLetterWithFooter,
      std::string("\x89PNG\r\n\x1a\n", 8),
      std::string("\x01\x02\0\0binary of no known format", 29),
      [] {
        // The fixture is read in binary mode. A missing file gives an empty string.
        std::ifstream in(fs::path(QUILLOMAR_FIXTURES) / "legacy" / "minimal.wri", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
      }(),
  };
  for (ReaderFamily family : kReaderFamilies) {
    // Each family's program sits beside the all-format reader, with "-" and the family's name
    // appended to its path.
    const std::string program =
        std::string(QUILLOMAR_READER) + "-" + std::string(FamilyName(family));
    std::string reason;
    // On failure, Start returns null and fills reason, which the ASSERT prints before ending this
    // test.
    std::unique_ptr<ReaderProcess> reader = ReaderProcess::Start(program, ReaderLimits{}, reason);
    ASSERT_TRUE(reader) << reason;
    int own = 0;
    for (const std::string& bytes : documents) {
      const ReadResult read = reader->Read(bytes);
      // FamilyOf decides which documents belong to this program. Those must match the in-process
      // read exactly, and every other document gets the fixed refusal.
      if (FamilyOf(bytes) == family) {
        ++own;
        EXPECT_EQ(read.text, ReadDocumentBytes(bytes).text) << program;
        EXPECT_EQ(read.failure, ReadDocumentBytes(bytes).failure) << program;
      } else {
        EXPECT_EQ(read.failure, "not a document this reader process reads") << program;
      }
    }
    // At least one document must belong to each family, so no program passes by refusing
    // everything.
    EXPECT_GT(own, 0) << program;
  }
}

}  // namespace
}  // namespace quillomar
