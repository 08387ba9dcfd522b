// SPDX-License-Identifier: GPL-3.0-or-later
// The table of document kinds against what must agree with it: the desktop entry's media
// types, and detection of every fixture and sample by its extension.
#include "readers/DocumentKinds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace quillomar {
namespace {

namespace fs = std::filesystem;

// The data and samples folders are reached relative to this path through "/../..".
const std::string kFixtures = QUILLOMAR_FIXTURES;

// Empty pieces are dropped and duplicates collapse, so a desktop entry's trailing ';' in "a;b;"
// still gives {a, b}.
std::set<std::string> Split(std::string_view text, char separator) {
  std::set<std::string> parts;
  std::stringstream in{std::string(text)};
  for (std::string part; std::getline(in, part, separator);)
    if (!part.empty()) parts.insert(part);
  return parts;
}

// The two are compared as sets, so order and repeats are ignored, but a type found on only one
// side fails.
TEST(DocumentKinds, TheDesktopEntryClaimsExactlyTheTablesMediaTypes) {
  std::set<std::string> table;
  for (const DocumentKind& kind : DocumentKinds()) table.merge(Split(kind.media_types, ';'));
  std::ifstream desktop(kFixtures + "/../../data/com.kestrune.Quillomar.desktop");
  ASSERT_TRUE(desktop.is_open());
  std::set<std::string> claimed;
  for (std::string line; std::getline(desktop, line);)
    if (line.rfind("MimeType=", 0) == 0) claimed = Split(line.substr(9), ';');
  EXPECT_EQ(claimed, table);
}

TEST(DocumentKinds, EveryFixtureAndSampleIsDetectedAsItsExtensionsKind) {
  std::map<std::string, const DocumentKind*> by_extension;
  for (const DocumentKind& kind : DocumentKinds())
    for (const std::string& extension : Split(kind.extensions, ' '))
      EXPECT_TRUE(by_extension.emplace(extension, &kind).second) << extension << " twice";
  // rfind at position 0 is a starts-with check: the dialog patterns must open with docx and docm.
  EXPECT_EQ(DocumentKindPatterns().rfind("*.docx;*.docm;", 0), 0u);
  int checked = 0;
  for (const std::string folder :
       {"/doc", "/odf", "/ooxml", "/pdf-html", "/rtf", "/wordxml", "/../../samples"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures + folder)) {
      const std::string extension = entry.path().extension().string();
      // extension() keeps the dot, so ".docx" is looked up as "docx"; a file without an extension
      // looks up "".
      const auto kind = by_extension.find(extension.empty() ? "" : extension.substr(1));
      if (!entry.is_regular_file() || kind == by_extension.end()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      // An empty file has no bytes to detect a format from, so it is skipped and not counted.
      if (bytes.empty()) continue;
      EXPECT_EQ(DetectFormat(bytes).format, kind->second->format) << entry.path();
      ++checked;
    }
  }
  // This floor fails the test when moved or emptied folders leave the loop checking almost
  // nothing.
  EXPECT_GT(checked, 150);
}

}  // namespace
}  // namespace quillomar
