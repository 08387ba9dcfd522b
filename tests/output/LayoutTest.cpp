// SPDX-License-Identifier: GPL-3.0-or-later
// The three layouts, byte for byte, on the worked examples and the edge cases.
#include <gtest/gtest.h>

#include <sstream>

#include "output/AlignedTextWriter.h"
#include "output/ClipboardCopy.h"
#include "output/CommaDelimitedWriter.h"
#include "output/OutputTestSupport.h"

namespace quillomar {
namespace {

using testing::ExampleList;
using testing::ExampleResults;

std::string Aligned(const ListModel& list) {
  std::ostringstream out;
  WriteListviewProperlySpaced(list, out);
  return out.str();
}

std::string Comma(const ListModel& list) {
  std::ostringstream out;
  WriteListviewAsCommaDelim(list, out);
  return out.str();
}

std::string Clip(const ListModel& list) {
  return RenderListviewForClipboard(list).value();
}

TEST(AlignedText, WorkedExampleIsFourLinesOf29Bytes) {
  std::string expected =
      "Results       \tDocument   \t\r\n"
      "555-0100      \ta.doc      \t\r\n"
      "555-0123      \treport2.doc\t\r\n"
      "(555) 555-0199\tb.doc      \t\r\n";
  EXPECT_EQ(expected.size(), 116u);
  EXPECT_EQ(Aligned(ExampleList()), expected);
}

TEST(AlignedText, ResultsListPadsToTheLongestNumber) {
  EXPECT_EQ(Aligned(ExampleResults()),
            "Results       \t\r\n"
            "555-0100      \t\r\n"
            "555-0123      \t\r\n"
            "(555) 555-0199\t\r\n");
}

TEST(AlignedText, EdgeCases) {
  EXPECT_EQ(Aligned(ListModel::Results({})), "Results\t\r\n");

  ListModel no_columns;
  no_columns.rows = {{"x", {}, true}, {"y", {}, false}, {"z", {}, true}};
  EXPECT_EQ(Aligned(no_columns), "\r\n\r\n\r\n");

  // An unchecked row writes no line but still sets the width; equal greatest lengths
  // both get no spaces; a missing sub-item reads as empty.
  ListModel list;
  list.column_headers = {"N", "Document"};
  list.rows = {{"12345", {}, true}, {"1234567", {"x"}, false}, {"54321", {"yy"}, true}};
  EXPECT_EQ(Aligned(list),
            "N      \tDocument\t\r\n"
            "12345  \t        \t\r\n"
            "54321  \tyy      \t\r\n");
}

TEST(AlignedText, WidthsCountCharactersNotBytes) {
  ListModel list;
  list.column_headers = {"Results", "Document"};
  list.rows = {{"5550100", {"Zürich.doc"}, true}, {"5550123", {"a.doc"}, true}};
  EXPECT_EQ(Aligned(list),
            "Results\tDocument  \t\r\n"
            "5550100\tZürich.doc\t\r\n"
            "5550123\ta.doc     \t\r\n");
}

TEST(CommaDelimited, WorkedExamples) {
  EXPECT_EQ(Comma(ExampleList()),
            "Results,Document,\r\n"
            "555-0100,a.doc\r\n"
            "555-0123,report2.doc\r\n"
            "(555) 555-0199,b.doc\r\n");
  EXPECT_EQ(Comma(ExampleResults()),
            "555-0100,\r\n"
            "555-0123,\r\n"
            "(555) 555-0199\r\n");
}

TEST(CommaDelimited, EdgeCases) {
  EXPECT_EQ(Comma(ListModel::Results({})), "");
  EXPECT_EQ(Comma(ListModel::Results({"5550100"})), "5550100\r\n");

  ListModel two = ExampleList();
  two.rows.clear();
  EXPECT_EQ(Comma(two), "Results,Document,\r\n");

  // Every row is written, checked or not; a field with a comma, quote or line break is
  // quoted with its quotes doubled, every other one goes out as it is.
  ListModel list;
  list.column_headers = {"A", "B,b", "C"};
  list.rows = {{"1,2", {"", "x"}, false},
               {"3", {}, true},
               {"a\"q\"", {"cr\r", "lf\n"}, true},
               {"plain 'x'", {";"}, true}};
  EXPECT_EQ(Comma(list),
            "A,\"B,b\",C,\r\n\"1,2\",,x\r\n3,,\r\n\"a\"\"q\"\"\",\"cr\r\",\"lf\n\"\r\n"
            "plain 'x',;,\r\n");

  // A document cell is kept once per document and read through the row's index.
  ListModel shared;
  shared.column_headers = {"Results", "Document"};
  shared.documents = {"a.doc", "b,c.doc"};
  shared.rows = {{"1", {}, true, 1}, {"2", {}, true, 0}, {"3", {}, true}};
  EXPECT_EQ(Comma(shared), "Results,Document,\r\n1,\"b,c.doc\"\r\n2,a.doc\r\n3,\r\n");

  ListModel one = ListModel::Results({"", "5550100", ""});
  EXPECT_EQ(Comma(one), ",\r\n5550100,\r\n\r\n");

  ListModel no_columns;
  no_columns.rows = {{"x", {}, true}, {"y", {}, true}, {"z", {}, true}};
  EXPECT_EQ(Comma(no_columns), ",\r\n,\r\n\r\n");
}

TEST(ClipboardText, WorkedExampleIs72Characters) {
  std::string expected =
      "555-0100      \ta.doc\r\n"
      "555-0123      \treport2.doc\r\n"
      "(555) 555-0199\tb.doc\r\n";
  EXPECT_EQ(expected.size(), 72u);
  EXPECT_EQ(Clip(ExampleList()), expected);
  EXPECT_EQ(Clip(ExampleResults()), "555-0100\r\n555-0123\r\n(555) 555-0199\r\n");
}

TEST(ClipboardText, EdgeCases) {
  EXPECT_FALSE(RenderListviewForClipboard(ListModel::Results({})).has_value());

  // Header "Long header" does not widen the column; the unchecked row still does.
  // Trailing spaces of a last cell go, those of another column stay (plus padding);
  // an empty last cell leaves the row ending with its TAB.
  ListModel list;
  list.column_headers = {"Long header", "B"};
  list.rows = {{"12 ", {"x  "}, true}, {"1234567", {"y"}, false}, {"1", {}, true}};
  EXPECT_EQ(Clip(list), "12     \tx\r\n1      \t\r\n");

  // A row of spaces only trims back into the line end before it.
  ListModel spaces = ListModel::Results({"5550100", "   "});
  EXPECT_EQ(Clip(spaces), "5550100\r\n\r\n");

  ListModel unchecked = ListModel::Results({"5550100"});
  unchecked.rows[0].checked = false;
  EXPECT_EQ(Clip(unchecked), "");
}

}  // namespace
}  // namespace quillomar
