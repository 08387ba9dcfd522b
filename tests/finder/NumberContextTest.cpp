// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/NumberContext.h"

#include <gtest/gtest.h>

#include "base/RecordingErrorReport.h"
#include "finder/PhoneNumberFinder.h"

namespace quillomar {
namespace {

struct ContextCase {
  std::string before, expected;
};

// The text before a number in its paragraph: white space folded, cells of a tabbed row
// apart, at most 40 characters and never half of one.
TEST(NumberContext, IsTheTextBeforeTheNumberInItsParagraph) {
  // Trailing space is dropped, tabs between cells become " | ", and a line break or vertical tab
  // starts afresh. The limit counts characters: 100 a's plus " Tel" keep the last 36 a's and "
  // Tel", 40 in all, and a leading "é" that would make 41 is dropped whole.
  const std::vector<ContextCase> cases = {
      {"Fax:   ", "Fax:"},
      {"Anna Berg\t204\t", "Anna Berg | 204 |"},
      {"Head office\r\nTel. ", "Tel."},
      {"Line one\vline two ", "line two"},
      {"", ""},
      {std::string(100, 'a') + " Tel ", std::string(36, 'a') + " Tel"},
      {std::string(60, ' ') + "\xc3\xa9" + std::string(39, 'x') + " ",
       "\xc3\xa9" + std::string(39, 'x')},
      {"\xc3\xa9" + std::string(40, 'x'), std::string(40, 'x')},
  };
  for (const ContextCase& c : cases) {
    const std::string text = c.before + "020 7946 0321";
    EXPECT_EQ(ContextBefore(text, c.before.size()), c.expected) << c.before;
  }
}

TEST(NumberContext, TheColumnsFollowInternationalInOrder) {
  testing::RecordingErrorReport report;
  SeenNumbers seen;
  const PhoneNumberFinder finder("GB", report, {}, PhoneColumns{.context = true, .type = true});
  // The extra column names and each number's column values share one order, International first.
  // The newline keeps the first line out of the second number's context.
  EXPECT_EQ(finder.ExtraColumns(), (std::vector<std::string>{"International", "Context", "Type"}));
  const std::vector<FoundNumber> found =
      finder.FindNumbers("Mobile: 07400 123456\nFreephone 0800 123 4567", seen);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].columns, (std::vector<std::string>{"+447400123456", "Mobile:", "mobile"}));
  EXPECT_EQ(found[1].columns,
            (std::vector<std::string>{"+448001234567", "Freephone", "toll free"}));
  EXPECT_TRUE(report.errors.empty());
}

}  // namespace
}  // namespace quillomar
