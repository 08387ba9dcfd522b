// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF and a web page exported by LibreOffice from a word-processing fixture give the
// numbers the fixture gives in digit mode. The exports carry the page header and footer
// as text, so their numbers (555-0114 and 555-0115 in the fixtures) may come in addition.
// Fixtures about what the main text leaves out (headers, notes, tracked deletions,
// alternate content) or about fields LibreOffice computes afresh are not compared: their
// exports show more. Nor is right-to-left text: a PDF holds it in display order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/RecordingErrorReport.h"
#include "finder/Phone.h"
#include "readers/DocumentReader.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;
using Numbers = std::set<std::string>;

Numbers DigitModeNumbers(const fs::path& path) {
  ReadResult result = ReadDocumentFile(path);
  EXPECT_TRUE(result.ok()) << path << ": " << result.failure;
  PhoneLengthModel lengths;
  for (int length = 5; length <= 15; ++length) lengths.SetTickState(length - 5, kTicked);
  testing::RecordingErrorReport report;
  SeenNumbers seen;
  std::vector<std::string> found = Phone(lengths, report).ExtractPhoneToArray(result.text, seen);
  return Numbers(found.begin(), found.end());
}

TEST(PdfHtmlExports, GiveTheNumbersOfTheDocumentTheyWereExportedFrom) {
  const fs::path fixtures(QUILLOMAR_FIXTURES);
  const Numbers header_and_footer = {"555-0114", "555-0115"};
  std::size_t compared = 0;
  for (const auto& entry : fs::directory_iterator(fixtures / "pdf-html")) {
    fs::path exported = entry.path();
    if (exported.extension() == ".txt") continue;
    fs::path source_name = exported.stem();  // "table.docx" of "table.docx.pdf"
    fs::path source;
    for (const char* folder : {"ooxml", "odf"})
      if (fs::exists(fixtures / folder / source_name)) source = fixtures / folder / source_name;
    if (source.empty()) continue;  // the encrypted and copy-protected PDFs
    std::string name = source_name.string();
    if (name.starts_with("header-footer") || name.find("notes-comments") != std::string::npos ||
        name.find("tracked-changes") != std::string::npos || name == "fields.docx" ||
        name == "alternate-content.docx" || name.find("non-latin") != std::string::npos)
      continue;
    ++compared;
    Numbers expected = DigitModeNumbers(source);
    Numbers found = DigitModeNumbers(exported);
    for (const std::string& number : header_and_footer)
      if (!expected.count(number)) found.erase(number);
    EXPECT_EQ(found, expected) << exported;
  }
  EXPECT_GT(compared, 20u) << compared;
}

}  // namespace
}  // namespace quillomar
