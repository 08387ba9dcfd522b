// SPDX-License-Identifier: GPL-3.0-or-later
// Golden-file test of the PDF and web-page readers on LibreOffice's exports of the
// word-processing fixtures (tools/make-fixtures-pdf-html): every document under
// tests/fixtures/pdf-html is read and compared with NAME.expected.txt (the exact text, a
// line feed standing for each CR) or NAME.refused.txt (the reason).
// QUILLOMAR_UPDATE_FIXTURES=1 writes the golden files from what the readers return.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "readers/DocumentReader.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(QUILLOMAR_FIXTURES) / "pdf-html";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(PdfHtmlFixtures, EachExportGivesItsGoldenTextOrReason) {
  const char* update = std::getenv("QUILLOMAR_UPDATE_FIXTURES");
  bool updating = update && std::string(update) == "1";
  std::size_t documents = 0;
  for (const auto& entry : fs::directory_iterator(kFolder)) {
    fs::path path = entry.path();
    if (path.extension() == ".txt") continue;
    ++documents;
    ReadResult result = ReadDocumentFile(path);
    fs::path expected = path.string() + ".expected.txt";
    fs::path refused = path.string() + ".refused.txt";
    std::string shown = result.text;
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    if (updating) {
      fs::remove(result.ok() ? refused : expected);
      WriteFile(result.ok() ? expected : refused, result.ok() ? shown : result.failure + "\n");
      continue;
    }
    if (fs::exists(refused)) {
      EXPECT_EQ(result.failure + "\n", FileText(refused)) << path;
    } else {
      ASSERT_TRUE(result.ok()) << path << ": " << result.failure;
      EXPECT_EQ(shown, FileText(expected)) << path;
    }
  }
  EXPECT_GT(documents, 40u);
}

}  // namespace
}  // namespace quillomar
