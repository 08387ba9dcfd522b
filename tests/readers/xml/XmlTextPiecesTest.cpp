// SPDX-License-Identifier: GPL-3.0-or-later
// How the XML readers take the text of elements as they parse: line ends as written,
// references decoded, white-space-only pieces kept or dropped, CDATA sections, and the
// properties that hide a run or delete a paragraph mark.
#include <gtest/gtest.h>

#include <string>

#include "readers/FormatReaders.h"
#include "readers/zip/ZipWriter.h"

namespace quillomar {
namespace {

std::string WordDocument(const std::string& body) {
  return "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:body>" +
         body + "</w:body></w:document>";
}

std::string Paragraph(const std::string& text_element) {
  return "<w:p><w:r>" + text_element + "</w:r></w:p>";
}

TEST(XmlTextPieces, TakeTextAsWrittenAndPropertiesAsTheyOpenTheElement) {
  struct Case {
    const char* name;
    std::string body;
    std::string text;       // single-file XML: every white-space piece counts
    std::string docx_text;  // package: a white-space-only piece counts only alone
  };
  const Case cases[] = {
      {"line ends", Paragraph("<w:t>a\r\nb\rc</w:t>"), "a\r\nb\rc\r", "a\r\nb\rc\r"},
      {"references", Paragraph("<w:t>&#13;x&#32;&amp;</w:t>"), "x &\r", "x &\r"},
      {"CDATA", Paragraph("<w:t><![CDATA[ 5 ]]></w:t>"), "5\r", "5\r"},
      {"white space before a comment", Paragraph("<w:t xml:space=\"preserve\"> <!--c-->a</w:t>"),
       " a\r", "a\r"},
      {"white space after an element", Paragraph("<w:t xml:space=\"preserve\">a<x/> </w:t>"),
       "a \r", "a\r"},
      {"hidden run",
       "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>no</w:t></w:r><w:r><w:t>yes</w:t>"
       "</w:r></w:p>",
       "yes\r", "yes\r"},
      {"properties after text",
       "<w:p><w:r><w:t>x</w:t><w:rPr><w:vanish/></w:rPr><w:t>y</w:t>"
       "</w:r></w:p>",
       "xy\r", "xy\r"},
      {"deleted paragraph mark",
       "<w:p><w:pPr><w:rPr><w:del/></w:rPr></w:pPr><w:r><w:t>a</w:t>"
       "</w:r></w:p>" +
           Paragraph("<w:t>b</w:t>"),
       "ab\r", "ab\r"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadXmlDocument(WordDocument(c.body), {}).text, c.text) << c.name;
    EXPECT_EQ(ReadZipPackage(testing::DocxOf(WordDocument(c.body)), {}).text, c.docx_text)
        << c.name;
  }
}

TEST(XmlTextPieces, RefusesDocumentTypesThatDeclareEntities) {
  std::string xml = "<!DOCTYPE w:document [<!ENTITY e \"555-0100\">]>" +
                    WordDocument(Paragraph("<w:t>&e;</w:t>"));
  EXPECT_EQ(ReadXmlDocument(xml, {}).failure, "damaged document: XML that declares entities");
}

}  // namespace
}  // namespace quillomar
