// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "readers/DocumentReader.h"
#include "readers/pdf/MultiplyingPdf.h"
#include "readers/pdf/TextPdf.h"

namespace quillomar {
namespace {

// Each line is given as its left edge, its vertical position, its font size and its text; `pages`
// lists the lines page by page.
struct ReflowCase {
  std::string what;
  std::vector<PdfPageLines> pages;
  std::string text;
};

// 12-point lines 14 points apart are one paragraph's lines; the margins are 72 points, and
// a line of 45 Helvetica capital Ms (10 points each) fills the column.
const std::string kFullLine = "MMMMMMMMM MMMMMMMMM MMMMMMMMM MMMMMMMMM MMMMMMMMM";
TEST(PdfReader, ReflowsLinesIntoParagraphs) {
  const ReflowCase cases[] = {
      {"lines of a paragraph join with a space",
       {{{72, 100, 12, kFullLine}, {72, 114, 12, "any time."}}},
       kFullLine + " any time.\r"},
      {"a hyphen at a line's end joins without one",
       {{{72, 100, 12, "Please call the office at 555-"}, {72, 114, 12, "0123 any time."}}},
       "Please call the office at 555-0123 any time.\r"},
      {"a hyphen joins even across a larger gap",
       {{{72, 100, 12, "Please call 555-"}, {72, 122, 12, "0123 any time."}}},
       "Please call 555-0123 any time.\r"},
      {"a larger gap ends the paragraph",
       {{{72, 100, 12, "Please call the office at any time of day"},
         {72, 124, 12, "New paragraph"}}},
       "Please call the office at any time of day\rNew paragraph\r"},
      {"an indented first line starts a paragraph",
       {{{72, 100, 12, kFullLine},
         {72, 114, 12, "text and ends."},
         {108, 128, 12, "Second MMMMMMMMM MMMMMMMMM MMMMMMMMM MMMMMMMMM"},
         {72, 142, 12, "line that continues here."}}},
       kFullLine + " text and ends.\rSecond MMMMMMMMM MMMMMMMMM MMMMMMMMM MMMMMMMMM line that "
                   "continues here.\r"},
      {"a short line that the next word would have fitted after ends a paragraph",
       {{{72, 100, 12, "Ann Example 555 0101"},
         {72, 114, 12, "Bob 555 0102"},
         {72, 128, 12, "Cy 555 0103 and a long tail that sets the column"}}},
       "Ann Example 555 0101\rBob 555 0102\rCy 555 0103 and a long tail that sets the column\r"},
      {"cells far apart on a line are separated by a tab",
       {{{72, 100, 12, "Name"}, {300, 100, 12, "555 0101"}}},
       "Name\t555 0101\r"},
      {"a title across two columns does not stretch the left column",
       {{{72, 80, 12, kFullLine},
         {72, 100, 12, "MMMMMMMMM MMMMMMMMM"},
         {72, 114, 12, "MMMMMMMMM MMMMMMMMM"},
         {72, 128, 12, "call 555 0123."},
         {330, 100, 12, "MMMMMMMMM MMMMMMMMM"},
         {330, 114, 12, "MMMMMMMMM MMMMMMMMM"},
         {330, 128, 12, "MMMMMMMMM MMMMMMMMM"}}},
       kFullLine + "\rMMMMMMMMM MMMMMMMMM MMMMMMMMM MMMMMMMMM call 555 0123.\r"
                   "MMMMMMMMM MMMMMMMMM MMMMMMMMM MMMMMMMMM MMMMMMMMM MMMMMMMMM\r"},
      {"a page ends a paragraph",
       {{{72, 700, 12, "Call 555"}}, {{72, 72, 12, "0123"}}},
       "Call 555\r0123\r"},
      {"a page without text among pages with text", {{}, {{72, 72, 12, "555 0123"}}}, "555 0123\r"},
  };
  // Each case goes through MakeTextPdf and the full byte reader, so format detection is part of
  // what is checked.
  for (const ReflowCase& c : cases) {
    ReadResult result = ReadDocumentBytes(MakeTextPdf(c.pages));
    ASSERT_TRUE(result.ok()) << c.what << ": " << result.failure;
    EXPECT_EQ(result.text, c.text) << c.what;
  }
}

// An image XObject is written into the file, which turns the refusal for an empty page into the
// one for a scanned page.
TEST(PdfReader, RefusesWithAReason) {
  EXPECT_EQ(ReadDocumentBytes(MakeTextPdf({{}, {}})).failure, "PDF document without text");
  std::string scan = MakeTextPdf({{}});
  scan.insert(scan.find("endobj"), "6 0 obj << /Type /XObject /Subtype /Image >> ");
  EXPECT_EQ(ReadDocumentBytes(scan).failure,
            "no text layer (scanned image): turn on Read scanned pages");
  EXPECT_EQ(ReadDocumentBytes(MakeTextPdf({})).failure, "PDF document without pages");
  EXPECT_EQ(ReadDocumentBytes("%PDF-1.4\n1 0 obj <<").failure, "damaged PDF document");

  // Three pages pass a page limit of 2. Each line gives "555 0123 and some more words\r", 29
  // bytes, 87 in all, which passes the 40-byte budget; the message shows 40 bytes as 0 MB.
  std::vector<PdfPageLines> pages(3, {{72, 72, 12, "555 0123 and some more words"}});
  ReadLimits limits;
  limits.max_pdf_pages = 2;
  EXPECT_EQ(ReadDocumentBytes(MakeTextPdf(pages), limits).failure, "too many pages (3, limit 2)");
  limits = {};
  limits.max_text_bytes = 40;
  EXPECT_EQ(ReadDocumentBytes(MakeTextPdf(pages), limits).failure, "too much text (over 0 MB)");
}

// A page whose forms draw forms ten times over, nine deep (10^9 numbers), is refused at
// the budget, naming the page; text in forms within the budget is read. A pattern of 4.8
// billion cells costs nothing: its fill is not drawn for the text.
TEST(PdfReader, BoundsWhatAPageCostsToDraw) {
  using testing::NestedFormsPdf;
  using testing::TinyPatternPdf;
  // Nine levels with a fan-out of ten mean 10^9 draws. The default budget shown in the message is
  // 20000 forms.
  EXPECT_EQ(ReadDocumentBytes(NestedFormsPdf(9, 10, "Tel. 555-0199")).failure,
            "page 1 draws over 20000 forms (nested to multiply?)");
  ReadLimits limits;
  // With depth 2 and fan-out 3, the page draws form 0 once, form 0 draws form 1 three times, and
  // form 1 draws form 2 nine times: 13 in all. The limit of 13 passes and 12 is refused.
  limits.max_pdf_page_forms = 13;  // 1 + 3 + 9
  ReadResult forms = ReadDocumentBytes(NestedFormsPdf(2, 3, "Tel. 555-0199"), limits);
  ASSERT_TRUE(forms.ok()) << forms.failure;
  EXPECT_EQ(forms.text, "Tel. 555-0199\r555-0100\r");
  limits.max_pdf_page_forms = 12;
  EXPECT_EQ(ReadDocumentBytes(NestedFormsPdf(2, 3, "Tel. 555-0199"), limits).failure,
            "page 1 draws over 12 forms (nested to multiply?)");
  // Only the page's own text is expected; the digit each pattern cell writes is absent.
  ReadResult cells = ReadDocumentBytes(TinyPatternPdf(0.01, "Tel. 555-0199"));
  ASSERT_TRUE(cells.ok()) << cells.failure;
  EXPECT_EQ(cells.text, "Tel. 555-0199\r");

  limits = {};
  // Page 1's "555 0123" is 8 characters, under 20. Page 2's kFullLine is 49, so the refusal names
  // page 2 and the limit applies to each page.
  limits.max_pdf_page_operations = 20;
  std::vector<PdfPageLines> pages = {{{72, 72, 12, "555 0123"}}, {{72, 72, 12, kFullLine}}};
  EXPECT_EQ(ReadDocumentBytes(MakeTextPdf(pages), limits).failure,
            "page 2 draws over 20 characters and graphics states");
}

// 2000 pages stay within the default page limit, and each gives "555 0123\r", 9 bytes, for 18000
// bytes in all.
TEST(PdfReader, ReadsEveryPageOfALongDocument) {
  std::vector<PdfPageLines> pages(2000, {{72, 72, 12, "555 0123"}});
  ReadResult result = ReadDocumentBytes(MakeTextPdf(pages));
  ASSERT_TRUE(result.ok()) << result.failure;
  EXPECT_EQ(result.text.size(), 2000 * std::string("555 0123\r").size());
}

}  // namespace
}  // namespace quillomar
