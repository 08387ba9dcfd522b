// SPDX-License-Identifier: GPL-3.0-or-later
// Relationship targets as part names: relative to the folder of the part that names them,
// or from the package root when they start with a slash.
#include "readers/ooxml/OoxmlPartNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillomar {
namespace {

const std::string kTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

TEST(OoxmlPartNames, TargetsResolveFromTheirPartsFolderOrFromTheRoot) {
  struct Case {
    std::string main_part, target, part;
  };
  const Case cases[] = {
      {"word/document.xml", "header1.xml", "word/header1.xml"},
      {"word/document.xml", "/word/header1.xml", "word/header1.xml"},
      {"word/document.xml", "/header1.xml", "header1.xml"},
      {"word/document.xml", "/custom/./top%20part.xml", "custom/top part.xml"},
      {"word/document.xml", "../custom/top.xml", "custom/top.xml"},
      {"word/document.xml", "..\\..\\..\\top.xml", "top.xml"},
      {"document.xml", "header1.xml", "header1.xml"},
  };
  for (const Case& c : cases) {
    StoryPartLinks links(c.main_part);
    links.Add("rId1", kTypes + "header", c.target, false);
    EXPECT_EQ(links.Ordered({"rId1"}), std::vector<std::string>{c.part})
        << c.main_part << " -> " << c.target;
  }
}

}  // namespace
}  // namespace quillomar
