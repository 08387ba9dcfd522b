// SPDX-License-Identifier: GPL-3.0-or-later
// Old word processors through libwpd, libwps and libmwaw: Write files built by hand, the
// shared corpus's Write and WordPerfect documents cut short at many lengths, the
// refusals, and the collector that turns librevenge's calls into text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SharedCorpus.h"
#include "readers/DocumentReader.h"
#include "readers/FormatDetection.h"
#include "readers/PinnedOutcome.h"
#include "readers/legacy/LegacyTextCollector.h"
#include "readers/legacy/WriteDocumentWriter.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;
using testing::WriteTestDocument;

TEST(LegacyReader, ReadsWriteDocumentsBuiltByHand) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"paragraphs", "Call +1 555 0100\r\nSecond\r\n", "Call +1 555 0100\rSecond\r"},
      {"tab and page break", "Tab\there\x0Cpage\r\n", "Tab\there\rpage\r"},
      {"Windows 1252", "Caf\xE9 \x93q\x94\r\n", "Caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D\r"},
      {"optional hyphen", "soft\x1Fhy\r\n", "softhy\r"},
  };
  for (const Case& c : cases) {
    const std::string bytes = WriteTestDocument(c.text);
    EXPECT_EQ(DetectFormat(bytes).description, "Write document") << c.name;
    ReadResult result = ReadDocumentBytes(bytes);
    EXPECT_TRUE(result.ok()) << c.name << ": " << result.failure;
    EXPECT_EQ(result.text, c.expected) << c.name;
  }
}

TEST(LegacyReader, RefusesWithAReason) {
  const std::string write = WriteTestDocument("Call +1 555 0100\r\n");
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"Write without text", WriteTestDocument(""), "damaged Write document"},
      {"Write cut in its text", write.substr(0, 200), "damaged Write document"},
      {"Write cut in its header", write.substr(0, 100), "damaged Write document"},
      {"WordPerfect mark only", std::string("\xFFWPC\0\0\0\0", 8), "binary file of unknown format"},
      // libwpd's guess of WordPerfect 4.2 takes short binary files like this one.
      {"binary that is no WordPerfect", std::string("1\0\0\0\x81\x82 text", 11),
       "binary file of unknown format"},
  };
  for (const Case& c : cases) {
    ReadResult result = ReadDocumentBytes(c.bytes);
    EXPECT_EQ(result.failure, c.reason) << c.name;
    EXPECT_TRUE(result.text.empty()) << c.name;
  }
}

using testing::FileBytes;

// The fixtures (also the fuzz target's seeds): each read as its .expected.txt says, or
// refused as its .refused.txt says.
TEST(LegacyReader, ReadsTheFixturesAsPinned) {
  EXPECT_EQ(testing::ExpectPinnedOutcomes(fs::path(QUILLOMAR_FIXTURES) / "legacy"), 2);
}

// Each prefix is read or refused with one line, never a crash, for the main text and for
// every part (the sanitizer builds see overreads in the libraries too).
TEST(LegacyReader, EveryPrefixOfTheCorpusDocumentsIsReadOrRefused) {
  const fs::path corpus = testing::SharedCorpus() / "legacy";
  QUILLOMAR_NEEDS_CORPUS(corpus);
  ReadLimits every_part;
  every_part.parts = DocumentParts::kAll;
  for (const char* name :
       {"testMSWriteFile.wri", "testWordPerfect.wpd", "testWordPerfect_5_0.wp"}) {
    const std::string file = FileBytes(corpus / name);
    ASSERT_FALSE(file.empty()) << name;
    for (std::size_t size = 1; size < file.size(); size += 61) {
      for (const ReadLimits& limits : {ReadLimits{}, every_part}) {
        ReadResult result = ReadDocumentBytes(std::string_view(file).substr(0, size), limits);
        EXPECT_EQ(result.failure.find_first_of("\r\n"), std::string::npos) << name << " " << size;
      }
    }
  }
}

TEST(LegacyTextCollector, KeepsTheOtherStoriesOutOfTheMainTextAndAddsThemInOrder) {
  legacy::TextCollector collector(1 << 20);
  librevenge::RVNGPropertyList none;
  collector.openFootnote(none);
  collector.insertText("Note 555 0199");
  collector.closeParagraph();
  collector.closeFootnote();
  collector.insertText("Body");
  collector.insertTab();
  collector.insertText("cell");
  collector.closeTableCell();
  collector.openHeader(none);
  collector.insertText("Head");
  collector.insertLineBreak();
  collector.insertText("line\nwith a stray break");
  collector.closeHeader();
  collector.insertSpace();
  collector.insertText("end");
  collector.closeParagraph();
  EXPECT_EQ(collector.Text(false), "Body\tcell\r end\r");
  EXPECT_EQ(collector.Text(true),
            "Body\tcell\r end\r\rHead\rline with a stray break\r\rNote 555 0199\r");
  EXPECT_FALSE(collector.overflowed());
}

TEST(LegacyTextCollector, StopsAtItsBudget) {
  legacy::TextCollector collector(10);
  collector.insertText("0123456789");
  EXPECT_FALSE(collector.overflowed());
  collector.insertText("x");
  EXPECT_TRUE(collector.overflowed());
  EXPECT_EQ(collector.Text(true), "0123456789");
}

}  // namespace
}  // namespace quillomar
