// SPDX-License-Identifier: GPL-3.0-or-later
// Golden-file test of the XML-based readers: every document under tests/fixtures/{ooxml,
// odf,wordxml,refused-xml} is read and compared with NAME.expected.txt (the exact text, a
// line feed standing for each CR) or NAME.refused.txt (the reason). A new case is a new
// pair of files, written by tools/make-fixtures-xml.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "readers/DocumentReader.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsGolden(const fs::path& path) {
  std::string name = path.filename().string();
  return name.ends_with(".expected.txt") || name.ends_with(".refused.txt");
}

std::vector<fs::path> Documents() {
  std::vector<fs::path> documents;
  for (const char* folder : {"ooxml", "odf", "wordxml", "refused-xml"})
    for (const auto& entry : fs::directory_iterator(fs::path(QUILLOMAR_FIXTURES) / folder))
      if (entry.is_regular_file() && !IsGolden(entry.path())) documents.push_back(entry.path());
  std::sort(documents.begin(), documents.end());
  return documents;
}

class XmlFixture : public testing::TestWithParam<fs::path> {};

TEST_P(XmlFixture, ReadsTheGoldenTextOrRefusesWithTheGoldenReason) {
  const fs::path& document = GetParam();
  fs::path expected = document.string() + ".expected.txt";
  fs::path refused = document.string() + ".refused.txt";
  ReadResult result = ReadDocumentFile(document);
  if (fs::exists(refused)) {
    std::string reason = FileText(refused);
    reason.pop_back();  // the line feed that ends the file
    EXPECT_EQ(result.failure, reason);
    return;
  }
  ASSERT_TRUE(fs::exists(expected)) << "no golden file beside " << document;
  ASSERT_TRUE(result.ok()) << result.failure;
  std::string text = FileText(expected);
  std::replace(text.begin(), text.end(), '\n', '\r');
  EXPECT_EQ(result.text, text);
}

std::string CaseName(const testing::TestParamInfo<fs::path>& info) {
  std::string name =
      info.param.parent_path().filename().string() + "_" + info.param.filename().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, XmlFixture, testing::ValuesIn(Documents()), CaseName);

}  // namespace
}  // namespace quillomar
