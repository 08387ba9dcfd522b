// SPDX-License-Identifier: GPL-3.0-or-later
// The quick XML scan against expat: what it reads it reports exactly as expat does, and
// what it does not fully handle, or what expat refuses, it leaves to expat.
#include <gtest/gtest.h>

#include <string>

#include "readers/FormatReaders.h"
#include "readers/xml/XmlEventRecorder.h"
#include "readers/xml/XmlStream.h"

namespace quillomar {
namespace {

constexpr const char* kWord = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::string Nested(std::size_t depth) {
  std::string xml;
  for (std::size_t i = 0; i < depth; ++i) xml += "<a>";
  for (std::size_t i = 0; i < depth; ++i) xml += "</a>";
  return xml;
}

TEST(XmlQuickScan, ReportsWhatExpatReportsOrLeavesTheDocumentToIt) {
  struct Case {
    const char* name;
    std::string xml;
    bool quick;  // the quick scan reads it to the end
  };
  const std::string w = std::string("<w:document xmlns:w=\"") + kWord + "\">";
  const Case cases[] = {
      {"plain", "<a>x<b/>y</a>", true},
      {"declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a/>", true},
      {"declaration, other quotes and case", "<?xml version='1.0' encoding='utf-8'?><a/>", true},
      {"declaration of another encoding", "<?xml version=\"1.0\" encoding=\"latin1\"?><a/>", false},
      {"declaration out of order", "<?xml encoding=\"UTF-8\" version=\"1.0\"?><a/>", false},
      {"byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?><a>\xC3\xA9</a>", true},
      {"document type", "<!DOCTYPE a><a/>", false},
      {"predefined entities", "<a>&lt;&gt;&amp;&apos;&quot;</a>", true},
      {"undeclared entity", "<a>&nbsp;</a>", false},
      {"character references", "<a>&#65;&#x42;&#x1f600;&#0000067;&#9;&#13;&#32;</a>", true},
      {"reference to NUL", "<a>&#0;</a>", false},
      {"reference to a control character", "<a>&#x1;</a>", false},
      {"reference to a surrogate", "<a>&#xD800;</a>", false},
      {"reference to U+FFFE", "<a>&#xFFFE;</a>", false},
      {"reference past U+10FFFF", "<a>&#x110000;</a>", false},
      {"reference with a capital X", "<a>&#X41;</a>", false},
      {"empty reference", "<a>&#;</a>", false},
      {"CDATA", "<a>x<![CDATA[<b>&amp;]]]]><![CDATA[]]> \r\n</a>", true},
      {"CDATA end in text", "<a>]]></a>", false},
      {"brackets in text", "<a>]] ]>]</a>", true},
      {"comments", "<!-- c --><a>x<!-- - -->y</a><!-- after -->", true},
      {"double hyphen in a comment", "<a><!-- a -- b --></a>", false},
      {"processing instructions", "<?pi data?><a><?t?>x<?u  v ?></a><?end?>", true},
      {"processing instruction named xml", "<a><?xml x?></a>", false},
      {"attribute quoting", "<a x=\"it's\" y='say \"hi\"' z = \"&lt;&#x41;\"/>", true},
      {"less-than in an attribute", "<a x=\"<\"/>", false},
      {"repeated attribute", "<a x=\"1\" x=\"2\"/>", false},
      {"attributes run together", "<a x=\"1\"y=\"2\"/>", false},
      {"white space in an attribute", "<a x=\"a\tb\nc  d\" y=\"&#9;&#10;&#13;\"/>", true},
      {"carriage return in an attribute", "<a x=\"a\r\nb\"/>", false},
      {"line ends in text", "<a>x\r\ny\rz\n</a>", true},
      {"white space only", "<a> <b> </b>\n<c/> </a>", true},
      {"namespaces", w + "<w:body><w:p><w:r><w:t>1</w:t></w:r></w:p></w:body></w:document>", true},
      {"default namespace and its undeclaration",
       std::string("<document xmlns=\"") + kWord + "\"><body xmlns=\"\"><p/></body><p/></document>",
       true},
      {"prefix rebound and undeclared",
       w + "<w:body xmlns:w=\"urn:x\"><w:p/></w:body><w:body xmlns:w=\"\"/></w:document>", true},
      {"names with colons, dots and hyphens", "<a:b:c x.y-z=\"1\" _:q=\"2\"></a:b:c>", true},
      {"non-ASCII name", "<\xC3\xA9/>", false},
      {"valid UTF-8", "<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD</a>", true},
      {"truncated UTF-8", "<a>\xC3</a>", false},
      {"overlong UTF-8", "<a>\xC0\xAF</a>", false},
      {"UTF-8 surrogate", "<a>\xED\xA0\x80</a>", false},
      {"UTF-8 U+FFFF", "<a>\xEF\xBF\xBF</a>", false},
      {"UTF-8 past U+10FFFF", "<a>\xF4\x90\x80\x80</a>", false},
      {"control character", "<a>\x01</a>", false},
      {"mismatched end tag", "<a></b>", false},
      {"unclosed element", "<a><b></b>", false},
      {"text after the document element", "<a/>x", false},
      {"second document element", "<a/><b/>", false},
      {"white space around the document element", " \n<a/>\r\n ", true},
      {"text before the document element", "x<a/>", false},
      {"no document element", "<!-- c -->", false},
      {"empty", "", false},
      {"UTF-16", std::string("\xFF\xFE<\0a\0/\0>\0", 10), false},
      {"deeper than the scan goes", Nested(70000), false},
  };
  for (const Case& c : cases) {
    const std::string& xml = c.xml;
    for (auto white_space : {WhiteSpaceText::kOnlyChild, WhiteSpaceText::kAll}) {
      testing::XmlEventRecorder quick, expat;
      bool read = QuickStreamXml(xml, white_space, quick);
      std::string failure = StreamXml(xml, white_space, expat);
      EXPECT_EQ(read, c.quick) << c.name;
      if (read) {
        EXPECT_EQ(failure, "") << c.name;
        EXPECT_EQ(quick.log(), expat.log()) << c.name;
      }
    }
  }
}

// A document the quick scan leaves only near its end is read again from the start: its
// text comes once, as expat reads it.
TEST(XmlQuickScan, LeavesADocumentToExpatWithoutKeepingWhatItRead) {
  std::string document =
      "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\"><w:body>"
      "<w:p><w:r><w:t>call 555-0100</w:t></w:r></w:p>";
  EXPECT_EQ(ReadXmlDocument(document + "</w:body></w:wordDocument>", {}).text, "call 555-0100\r");
  EXPECT_EQ(ReadXmlDocument(document + "<w:p w:x=\"a\r\nb\"/></w:body></w:wordDocument>", {}).text,
            "call 555-0100\r\r");
  EXPECT_FALSE(ReadXmlDocument(document + "&nbsp;</w:body></w:wordDocument>", {}).ok());
}

}  // namespace
}  // namespace quillomar
