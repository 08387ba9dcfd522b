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
      // libwpd's guess of WordPerfect 4.2 takes short binary files like this one; without
      // a function group it is not taken.
      {"binary that is no WordPerfect", std::string("1\0\0\0\x81\x82 text", 11),
       "binary file of unknown format"},
      // libabw would inflate it whole before any limit could stop it.
      {"compressed AbiWord", std::string("\x1F\x8B\x08\0\0\0\0\0", 8) + "<abiword>",
       "gzip archive"},
  };
  for (const Case& c : cases) {
    ReadResult result = ReadDocumentBytes(c.bytes);
    EXPECT_EQ(result.failure, c.reason) << c.name;
    EXPECT_TRUE(result.text.empty()) << c.name;
  }
}

// AbiWord is XML read by libxml2 through libabw: neither a file named by an external
// entity nor a nest of entities that multiplies is expanded into the text.
TEST(LegacyReader, ExpandsNoEntitiesOfAbiWordDocuments) {
  const std::string head =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE abiword [\n"
      "<!ENTITY x SYSTEM \"file:///etc/passwd\">\n<!ENTITY a \"0123456789\">\n";
  std::string nest;
  for (char level = 'b'; level <= 'i'; ++level) {
    nest += "<!ENTITY ";
    nest += level;
    nest += " \"";
    for (int i = 0; i < 10; ++i) nest += std::string("&") + static_cast<char>(level - 1) + ";";
    nest += "\">\n";
  }
  auto document = [&](const std::string& entities, const std::string& body) {
    return head + entities + "]>\n<abiword xmlns=\"http://www.abisource.com/awml.dtd\">" +
           "<section><p>Call 555 0100 " + body + "</p></section></abiword>\n";
  };
  ReadResult external = ReadDocumentBytes(document("", "&x;"));
  EXPECT_EQ(external.failure, "");
  EXPECT_EQ(external.text, "Call 555 0100 \r");
  ReadResult multiplied = ReadDocumentBytes(document(nest, "&i;"));
  EXPECT_EQ(multiplied.failure, "damaged AbiWord document");
}

using testing::FileBytes;

// The fixtures (also the fuzz target's seeds): each read as its .expected.txt says, or
// refused as its .refused.txt says. Besides the two Write files built here, they come from
// LibreOffice 7.4.7's import tests (writerperfect/qa/unit/data/writer, MPL-2.0), under
// their names there: Works for DOS 2 and Works 3 to 6 (whose text is near empty there
// too), WordPerfect 1.x (WP1), 4.2 (WP4), Mac 2.1 (WP3), 5 and 6, ClarisWorks 6, AbiWord,
// and three WordPerfect files made to crash older libwpd (CVE-*, EDB-*). Each read text
// has the words and lines of LibreOffice's conversion of the same file (two have more
// empty lines, where table cells end).
TEST(LegacyReader, ReadsTheFixturesAsPinned) {
  EXPECT_EQ(testing::ExpectPinnedOutcomes(fs::path(QUILLOMAR_FIXTURES) / "legacy"), 18);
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
