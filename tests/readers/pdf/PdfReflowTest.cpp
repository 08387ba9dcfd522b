// SPDX-License-Identifier: GPL-3.0-or-later
// A word split at a line's end: a hyphen the writer typed stays, a soft hyphen, which only
// marks where the word was split, goes; either way the halves join without a space, even
// after a line too short to go on otherwise.
#include "readers/pdf/PdfReflow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillomar {
namespace {

TEST(PdfReflow, AWordSplitAtALinesEndJoinsWithoutItsSoftHyphen) {
  struct Case {
    std::string first_line, text;
  };
  const Case cases[] = {
      {"Call 555\u00AD", "Call 5550123 now.\r"},
      {"Call 555-", "Call 555-0123 now.\r"},
      {"Call 555\u2010", "Call 555\u20100123 now.\r"},
      {"Call 555", "Call 555\r0123 now.\r"},  // without one, a short line ends its paragraph
  };
  for (const Case& c : cases) {
    // Two short 12-point lines 14 points apart, the second at the first's indent.
    const std::vector<PdfWord> words = {{c.first_line, 72, 100, 140, 112},
                                        {"0123 now.", 72, 114, 130, 126}};
    EXPECT_EQ(ReflowPage(words, 612), c.text) << ::testing::PrintToString(c.first_line);
  }
}

}  // namespace
}  // namespace quillomar
