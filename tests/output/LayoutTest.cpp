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
  const std::string aligned = Aligned(ExampleList());
  EXPECT_EQ(aligned, expected);
  EXPECT_EQ(aligned.size(), 116u);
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
  const std::string clip = Clip(ExampleList());
  EXPECT_EQ(clip, expected);
  EXPECT_EQ(clip.size(), 72u);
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

// A document name a spreadsheet would run as a formula goes out after an apostrophe, in
// the comma file and the clipboard text; numbers, even those that start with + or -, and
// every other name go out as they are.
TEST(SpreadsheetCells, DocumentNamesNeverRunAsFormulas) {
  const std::pair<std::string, std::string> names[] = {
      {"=HYPERLINK(\"http://x.example\",\"y\")+0.txt",
       "'=HYPERLINK(\"http://x.example\",\"y\")+0.txt"},
      {"+a.txt", "'+a.txt"},
      {"-b.txt", "'-b.txt"},
      {"@c.txt", "'@c.txt"},
      {"\tt.txt", "'\tt.txt"},
      {"\rr.txt", "'\rr.txt"},
      {"a=b.txt", "a=b.txt"},
      {"'q.txt", "'q.txt"},
      {"/x/=d.txt", "/x/=d.txt"},
      {"", ""},
  };
  ListModel list;
  list.column_headers = {"Results", "International", kDocumentColumn};
  std::string csv = "Results,International,Document,\r\n";
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const std::string number = "+1 212-555-010" + std::to_string(i);
    const std::string international = "+1212555010" + std::to_string(i);
    // Half the rows hold their document as a sub-item, half by index.
    if (i % 2 == 0) {
      list.rows.push_back({number, {international, names[i].first}, true});
    } else {
      list.documents.push_back(names[i].first);
      list.rows.push_back({number, {international}, true, list.documents.size() - 1});
    }
    const std::string& safe = names[i].second;
    const bool quoted = safe.find_first_of(",\"\r") != std::string::npos;
    std::string field = safe;
    for (std::size_t at = 0; (at = field.find('"', at)) != std::string::npos; at += 2)
      field.insert(at, 1, '"');
    csv += number + "," + international + "," + (quoted ? "\"" + field + "\"" : field) + "\r\n";
  }
  EXPECT_EQ(Comma(list), csv);

  const std::string clip = Clip(list);
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const std::string line = "+1 212-555-010" + std::to_string(i) + "\t+1212555010" +
                             std::to_string(i) + "\t" + names[i].second + "\r\n";
    EXPECT_NE(clip.find(line), std::string::npos) << i << "\n" << clip;
  }

  // The apostrophe widens the column it is in, so the columns after it stay aligned.
  ListModel first;
  first.column_headers = {kDocumentColumn, "Results"};
  first.rows = {{"=abc", {"1"}, true}, {"bcde", {"2"}, true}};
  EXPECT_EQ(Clip(first), "'=abc\t1\r\nbcde \t2\r\n");
  EXPECT_EQ(Comma(first), "Document,Results,\r\n'=abc,1\r\nbcde,2\r\n");
  // Outside a Document column, a cell is written as it is.
  first.column_headers[0] = "Name";
  EXPECT_EQ(Clip(first), "=abc\t1\r\nbcde\t2\r\n");
}

}  // namespace
}  // namespace quillomar
