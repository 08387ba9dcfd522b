// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "readers/DocumentReader.h"
#include "readers/FormatDetection.h"
#include "readers/web/HtmlCharset.h"

namespace quillomar {
namespace {

// Each case pairs the raw bytes of a page with the text the reader must return, in which every
// paragraph ends with \r. The `what` label names the case when an assertion fails.
struct PageCase {
  const char* what;
  std::string page;
  std::string text;
};

// Unclosed tags still end their paragraph. For example, "blocks end paragraphs" expects seven
// paragraphs, a through g: one at each block boundary and one at the end of the input.
TEST(WebPageReader, KeepsTheTextABrowserShows) {
  const PageCase cases[] = {
      {"white space collapses", "<html><p>  Call\n\t 212-555-0147  now </p>",
       "Call 212-555-0147 now\r"},
      {"blocks end paragraphs", "<html><body>a<div>b</div>c<p>d<li>e<h2>f</h2>g",
       "a\rb\rc\rd\re\rf\rg\r"},
      {"br and table cells", "<html><table><tr><td>555<td>0147</tr><tr><th>x</table>a<br>b",
       "555\r0147\rx\ra\rb\r"},
      {"markup inside a number", "<html><p>212-<b>555</b>-<span class=x>0147</span>",
       "212-555-0147\r"},
      {"attributes and styles are not text",
       "<!DOCTYPE html><html><head><title>555 1234</title><style>p{width:5551234px}</style>"
       "</head><body><p style='color:red' data-tel='5559999'>a</p>",
       "a\r"},
      {"hidden content",
       "<html><body><script>var t='5551234'</script><noscript>1</noscript><template>2</template>"
       "<p hidden>3</p><p style='font-weight:bold; DISPLAY : none'>4</p><p>5</p>",
       "5\r"},
      {"character references", "<html><p>caf&eacute;&nbsp;&#50;12&#x2d;555",
       "caf\u00e9\u00a0212-555\r"},
      {"preformatted lines", "<html><pre>\n555  1234\nx</pre>", "555  1234\rx\r"},
      {"comments and conditional comments",
       "<html><p>a<!-- 5551234 --><![if !supportLists]>b<![endif]>", "ab\r"},
      {"a fragment without html", "<div>call</div> 555", "call\r555\r"},
  };
  // ASSERT_TRUE stops at the first case that fails to read, because comparing the text of a failed
  // read would only add noise.
  for (const PageCase& c : cases) {
    ReadResult result = ReadDocumentBytes(c.page);
    ASSERT_TRUE(result.ok()) << c.what << ": " << result.failure;
    EXPECT_EQ(result.text, c.text) << c.what;
  }
}

// The expected strings are UTF-8 literals. With no declared charset, a byte such as 0x80 must come
// back as U+20AC, which is its meaning in Windows-1252 and not in ISO-8859-1.
TEST(WebPageReader, DecodesTheCharsetABrowserWould) {
  const PageCase cases[] = {
      {"Windows-1252 when nothing is declared", "<html><p>caf\xE9 \x80", "caf\u00e9 \u20ac\r"},
      {"UTF-8 that is valid", "<html><p>caf\xC3\xA9", "caf\u00e9\r"},
      {"byte-order mark", "\xEF\xBB\xBF<html><p>\xC3\xA9", "\u00e9\r"},
      {"meta charset", "<html><head><meta charset=\"windows-1251\"></head><p>\xC0", "\u0410\r"},
      {"http-equiv",
       "<html><meta http-equiv=Content-Type content='text/html; charset=Shift_JIS'>"
       "<p>\x93\x64\x98\x62",
       "\u96fb\u8a71\r"},
      {"ISO-8859-1 is read as Windows-1252", "<html><meta charset=iso-8859-1><p>\x80", "\u20ac\r"},
      {"a commented-out meta is ignored", "<html><!-- <meta charset=windows-1251> --><p>\xC0",
       "\u00c0\r"},
      {"UTF-16",
       std::string("\xFF\xFE<\0p\0>\0"
                   "5\0\xAC\x20",
                   12),
       "5\u20ac\r"},
  };
  for (const PageCase& c : cases) {
    ReadResult result = ReadDocumentBytes(c.page);
    ASSERT_TRUE(result.ok()) << c.what << ": " << result.failure;
    EXPECT_EQ(result.text, c.text) << c.what;
  }
  // CodePageForCharsetLabel maps a label to a Windows code page number. These checks show that
  // surrounding spaces are trimmed, that "x-cp1250" gives 1250, and that "koi8-r" is answered with
  // 0.
  EXPECT_EQ(CodePageForCharsetLabel(" UTF-8 "), 65001);
  EXPECT_EQ(CodePageForCharsetLabel("x-cp1250"), 1250);
  EXPECT_EQ(CodePageForCharsetLabel("koi8-r"), 0);
}

// The HTML part sits inside a multipart/alternative, after a text/plain alternative that must be
// skipped. Its quoted-printable body holds a soft line break ("=" then CRLF) in the middle of the
// number, which must rejoin it as 212-555-0147. In the same body, =3D decodes to '=' and =E9
// decodes to é under the declared windows-1252.
TEST(WebPageReader, ReadsTheWebPageOfAWebArchive) {
  const std::string archive =
      "From: <Saved by Blink>\r\n"
      "MIME-Version: 1.0\r\n"
      "Content-Type: multipart/related;\r\n"
      "\ttype=\"text/html\";\r\n"
      "\tboundary=\"----=_Part_1\"\r\n"
      "\r\n"
      "------=_Part_1\r\n"
      "Content-Type: multipart/alternative; boundary=inner\r\n"
      "\r\n"
      "--inner\r\n"
      "Content-Type: text/plain\r\n"
      "\r\n"
      "not this 111\r\n"
      "--inner\r\n"
      "Content-Type: text/html; charset=\"windows-1252\"\r\n"
      "Content-Transfer-Encoding: quoted-printable\r\n"
      "\r\n"
      "<html><p style=3D\"x\">caf=E9 212-555-=\r\n"
      "0147</p></html>\r\n"
      "--inner--\r\n"
      "------=_Part_1\r\n"
      "Content-Type: image/png\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "\r\n"
      "iVBORw0KGgo=\r\n"
      "------=_Part_1--\r\n";
  ReadResult result = ReadDocumentBytes(archive);
  ASSERT_TRUE(result.ok()) << result.failure;
  EXPECT_EQ(result.text, "caf\u00e9 212-555-0147\r");

  // The base64 part has no closing boundary. The expected text shows that the part is read up to
  // the end of the input.
  const std::string base64 =
      "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n--b\n"
      "Content-Type: text/html; charset=utf-8\nContent-Transfer-Encoding: base64\n\n"
      "PHA+NTU1LTAxNDc8L3A+\n";  // cut short: no closing boundary
  EXPECT_EQ(ReadDocumentBytes(base64).text, "555-0147\r");

  // An archive whose only part is an image gets a named reason instead of empty text.
  EXPECT_EQ(ReadDocumentBytes("MIME-Version: 1.0\nContent-Type: multipart/related; "
                              "boundary=b\n\n--b\nContent-Type: image/png\n\nx\n--b--\n")
                .failure,
            "web archive without a web page");

  // A page nested deeper than the search goes is named for what it is.
  std::string nested = "MIME-Version: 1.0\n";
  // Each level starts a new multipart with its own boundary, so the HTML part lies 5000 levels
  // down. The expected failure shows that the search depth is capped below that.
  for (int depth = 0; depth < 5000; ++depth)
    nested += "Content-Type: multipart/related; boundary=b" + std::to_string(depth) + "\n\n--b" +
              std::to_string(depth) + "\n";
  nested += "Content-Type: text/html\n\n<p>555-0147</p>\n";
  EXPECT_EQ(ReadDocumentBytes(nested).failure, "web archive nested too deeply");
}

// Byte-order marks, white space, comments and an XML declaration may come before the first tag. An
// unknown tag, an unterminated "<html", or prose before a tag leaves the input as plain text.
// "%PDF" is found after 500 spaces but not after 1100, so the PDF signature is looked for only in
// a bounded prefix.
TEST(WebPageReader, IsToldFromPlainTextByItsFirstMarkup) {
  struct Case {
    std::string bytes;
    DocumentFormat format;
  };
  const Case cases[] = {
      {"<!DOCTYPE html>\n<p>x", DocumentFormat::kWebPage},
      {"\xEF\xBB\xBF  <!-- saved --> <HTML lang=en>", DocumentFormat::kWebPage},
      {"<?xml version=\"1.0\"?><!DOCTYPE html PUBLIC>", DocumentFormat::kWebPage},
      {"<h1>Title</h1>", DocumentFormat::kWebPage},
      {std::string("\xFE\xFF\0<\0h\0t\0m\0l\0>", 14), DocumentFormat::kWebPage},
      {"<hello> 555 1234", DocumentFormat::kPlainText},
      {"<html", DocumentFormat::kPlainText},
      {"Dear Sir, <html> is a tag", DocumentFormat::kPlainText},
      {"MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=x\r\n\r\n",
       DocumentFormat::kWebArchive},
      {"Subject: hi\r\nContent-Type: text/plain\r\n\r\n555", DocumentFormat::kPlainText},
      {"%PDF-1.7\n", DocumentFormat::kPdf},
      {std::string(500, ' ') + "%PDF-1.4", DocumentFormat::kPdf},
      {std::string(1100, ' ') + "%PDF-1.4", DocumentFormat::kPlainText},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectFormat(c.bytes).format, c.format) << c.bytes;
}

TEST(WebPageReader, DeepNestingAndLargePagesAreBounded) {
  // The tags are never closed, so each one opens a further level under the last.
  auto nested = [](int depth, const std::string& tag) {
    std::string page = "<html>";
    for (int i = 0; i < depth; ++i) page += tag;
    return page + "555";
  };
  ReadResult deep = ReadDocumentBytes(nested(5000, "<div>"));
  ASSERT_TRUE(deep.ok()) << deep.failure;
  EXPECT_EQ(deep.text, "555\r");
  // Self-closing elements and raw text do not nest.
  EXPECT_TRUE(ReadDocumentBytes(nested(30000, "<p>x<li><br><script><div></script>")).ok());
  // 5000 levels of divs read while 200000 are refused, so the page's depth cap lies between the
  // two.
  EXPECT_EQ(ReadDocumentBytes(nested(200000, "<div>")).failure, "web page nested too deeply");

  ReadLimits limits;
  // The limit is 1 << 20 bytes, while the page is 2 << 20 bytes of 'a' plus "<html>", which the
  // message reports as "2 MB, limit 1 MB".
  limits.max_web_page_bytes = 1 << 20;
  EXPECT_EQ(ReadDocumentBytes("<html>" + std::string(2 << 20, 'a'), limits).failure,
            "web page too large (2 MB, limit 1 MB)");
  // Limits are reset to their defaults so that only the tree limit set next applies.
  limits = {};
  // This limit is on the parsed markup, not on the raw bytes: 100000 spans of 14 bytes each pass
  // the default byte limit yet exceed a 1 MB tree.
  limits.max_web_page_tree_bytes = 1 << 20;
  std::string spans = "<html>";
  for (int i = 0; i < 100000; ++i) spans += "<span>5</span>";
  EXPECT_EQ(ReadDocumentBytes(spans, limits).failure,
            "web page too large to read (its markup takes over 1 MB)");
  // The same page reads under the default limits, so the default tree limit is above what this
  // page needs.
  EXPECT_TRUE(ReadDocumentBytes(spans).ok());
}

}  // namespace
}  // namespace quillomar
