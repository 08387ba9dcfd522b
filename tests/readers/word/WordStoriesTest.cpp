// SPDX-License-Identifier: GPL-3.0-or-later
// Every part of a Word document on request: headers and footers, notes, comments and text
// boxes follow the main text, which stays as it is, each after an empty paragraph and ended
// by a paragraph mark; damaged parts are left out, and parts named many times or nested
// deep cost no more than once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "readers/FormatReaders.h"
#include "readers/zip/ZipWriter.h"

namespace quillomar {
namespace {

// Namespace of WordprocessingML elements; both Part and the main document part bind the w: prefix
// to it.
const std::string kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Prefix of every relationship type: Relationship.type is appended to it, so "header" names the
// header relationship and "officeDocument" the main part.
const std::string kRelationshipTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// One paragraph of one run; as the expected strings show, the reader ends each paragraph with
// '\r', so P("Main") reads as "Main\r".
std::string P(const std::string& text) {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// A part whose document element is w:`root`.
std::string Part(const std::string& root, const std::string& content) {
  // Only w: is declared on the root, so the content is expected to use w: elements, as every
  // caller passes.
  return "<w:" + root + " xmlns:w=\"" + kWordNs + "\">" + content + "</w:" + root + ">";
}

// An empty type leaves out w:type; the footnote cases read such a note like a "normal" one, while
// the "separator" and "continuationSeparator" notes are dropped.
std::string Note(const std::string& element, const std::string& type, const std::string& text) {
  std::string type_attribute = type.empty() ? "" : " w:type=\"" + type + "\"";
  return "<w:" + element + type_attribute + ">" + P(text) + "</w:" + element + ">";
}

// Section properties naming header and footer parts: {"header", "rId1"}...
std::string Section(const std::vector<std::pair<std::string, std::string>>& references) {
  // Each pair becomes a headerReference or footerReference of type default; the reader appends
  // headers and footers in the order these references appear, not in relationship order, so
  // {footer, header} reads F before H.
  std::string xml = "<w:sectPr>";
  for (const auto& [kind, id] : references)
    xml += "<w:" + kind + "Reference w:type=\"default\" r:id=\"" + id + "\"/>";
  return xml + "</w:sectPr>";
}

// The VML box sits in a run of its own, so it can be placed between runs of a paragraph; its text
// is left out of the main text and appended after the other parts.
std::string TextBox(const std::string& content) {
  return "<w:r><w:pict><v:shape><v:textbox><w:txbxContent>" + content +
         "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
}

// Id is what Section's r:id refers to; target is written as given, relative or rooted.
struct Relationship {
  std::string id, type, target;  // type: the last segment of the relationship type
};

// Targets are not escaped or resolved here: "header1.xml" resolves against word/, "/word/..."
// against the package root and "%20" is decoded by the reader, as the cases show.
std::string RelationshipsXml(const std::vector<Relationship>& relationships) {
  std::string xml =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const Relationship& r : relationships)
    xml += "<Relationship Id=\"" + r.id + "\" Type=\"" + kRelationshipTypes + r.type +
           "\" Target=\"" + r.target + "\"/>";
  return xml + "</Relationships>";
}

// A .docx whose main part word/document.xml holds `body`, with these relationships from
// the main part (or this relationships part as written) and these further entries.
std::string Docx(const std::string& body, const std::vector<Relationship>& relationships = {},
                 const std::vector<std::pair<std::string, std::string>>& parts = {},
                 std::string relationships_xml = {}) {
  // An explicit relationships_xml wins over the list, which lets a test write a damaged
  // relationships part.
  if (relationships_xml.empty()) relationships_xml = RelationshipsXml(relationships);
  // The four fixed entries: content types mapping every .xml to the main document type, the
  // package relationship to word/document.xml, the main part with r, v, mc and wps declared so
  // bodies may use them, and its relationships.
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"xml\" ContentType=\"application/vnd.openxmlformats-"
       "officedocument.wordprocessingml.document.main+xml\"/></Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"r1\" Type=\"" +
           kRelationshipTypes + "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml",
       "<w:document xmlns:w=\"" + kWordNs +
           "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
           "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
           "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
           "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
           "<w:body>" +
           body + "</w:body></w:document>"},
      {"word/_rels/document.xml.rels", relationships_xml}};
  // Extra parts come after the fixed entries; their place in the zip does not matter, since the
  // reader finds parts only through relationships.
  entries.insert(entries.end(), parts.begin(), parts.end());
  return testing::ZipOf(entries);
}

// Default ReadLimits give the main text alone, as each test's first call shows;
// DocumentParts::kAll asks for every part as well.
ReadLimits AllParts() {
  ReadLimits limits;
  limits.parts = DocumentParts::kAll;
  return limits;
}

// A deleted run and a field with its instruction: only the field result "7" may be read, and
// neither digit string may appear in the text.
const std::string kFieldAndDeletion =
    "<w:p><w:del><w:r><w:delText>555-0100</w:delText></w:r></w:del>"
    "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE 555-0101</w:instrText>"
    "</w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>7</w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";

// Each case is read twice: with default limits it must give the main text, with AllParts that same
// text followed by each part.
TEST(WordStories, DocxPartsFollowTheMainTextInOrderEachInParagraphsOfItsOwn) {
  struct Case {
    const char* name;
    std::string docx;
    std::string main_text;
    std::string all_text;
  };
  // The same box is both the mc:Choice branch and the mc:Fallback branch; the expected text holds
  // "Box" once, and the runs around it join to "Main end".
  const std::string alternate_box =
      "<w:p><w:r><w:t>Main</w:t></w:r><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\">"
      "<w:drawing><wps:txbx><w:txbxContent>" +
      P("Box") +
      "</w:txbxContent></wps:txbx></w:drawing></mc:Choice><mc:Fallback><w:pict><v:textbox>"
      "<w:txbxContent>" +
      P("Box") +
      "</w:txbxContent></v:textbox></w:pict></mc:Fallback></mc:AlternateContent></w:r>"
      "<w:r><w:t xml:space=\"preserve\"> end</w:t></w:r></w:p>";
  // Parts follow in a fixed order, seen in "every kind in its place": headers and footers as the
  // sections name them, then footnotes, endnotes, comments, then the main text's text boxes and
  // last the boxes inside headers.
  const Case cases[] = {
      {"headers and footers in the order the sections name them",
       Docx(P("Main") + Section({{"header", "rId1"}, {"footer", "rId2"}, {"header", "rId3"}}),
            {{"rId1", "header", "header1.xml"},
             {"rId2", "footer", "footer1.xml"},
             {"rId3", "header", "header2.xml"}},
            {{"word/header1.xml", Part("hdr", P("H1"))},
             {"word/footer1.xml", Part("ftr", P("F1"))},
             {"word/header2.xml", Part("hdr", P("H2"))}}),
       "Main\r", "Main\r\rH1\r\rF1\r\rH2\r"},
      {"headers and text boxes of empty paragraphs add no blank lines",
       Docx("<w:p><w:r><w:t>Main</w:t></w:r>" + TextBox("<w:p/>") + "</w:p>" +
                Section({{"header", "rId1"}}),
            {{"rId1", "header", "header1.xml"}},
            {{"word/header1.xml", Part("hdr",
                                       "<w:p/><w:p><w:r><w:t xml:space=\"preserve\"> "
                                       "</w:t></w:r></w:p>")}}),
       "Main\r", "Main\r"},
      {"a header no section names is not shown",
       Docx(P("Main"), {{"rId1", "header", "header1.xml"}},
            {{"word/header1.xml", Part("hdr", P("H1"))}}),
       "Main\r", "Main\r"},
      {"footnotes without the separators",
       Docx(P("Main"), {{"rId1", "footnotes", "footnotes.xml"}},
            {{"word/footnotes.xml",
              Part("footnotes", Note("footnote", "separator", "---") +
                                    Note("footnote", "continuationSeparator", "--") +
                                    Note("footnote", "", "N1") +
                                    Note("footnote", "normal", "N2"))}}),
       "Main\r", "Main\r\rN1\r\rN2\r"},
      {"endnotes and comments",
       Docx(P("Main"), {{"rId1", "comments", "comments.xml"}, {"rId2", "endnotes", "endnotes.xml"}},
            {{"word/comments.xml", Part("comments", Note("comment", "", "C1"))},
             {"word/endnotes.xml", Part("endnotes", Note("endnote", "", "E1"))}}),
       "Main\r", "Main\r\rE1\r\rC1\r"},
      {"a text box once, from the branch the main text takes", Docx(alternate_box), "Main end\r",
       "Main end\r\rBox\r"},
      {"every kind in its place, a header's text box after the main text's",
       Docx("<w:p><w:r><w:t>Main</w:t></w:r>" + TextBox(P("Box")) + "</w:p>" +
                Section({{"footer", "rId2"}, {"header", "rId1"}}),
            {{"rId1", "header", "header1.xml"},
             {"rId2", "footer", "footer1.xml"},
             {"rId3", "footnotes", "footnotes.xml"},
             {"rId4", "endnotes", "endnotes.xml"},
             {"rId5", "comments", "comments.xml"}},
            {{"word/header1.xml",
              Part("hdr", "<w:p><w:r><w:t>H</w:t></w:r>" + TextBox(P("HBox")) + "</w:p>")},
             {"word/footer1.xml", Part("ftr", P("F"))},
             {"word/footnotes.xml", Part("footnotes", Note("footnote", "", "N"))},
             {"word/endnotes.xml", Part("endnotes", Note("endnote", "", "E"))},
             {"word/comments.xml", Part("comments", Note("comment", "", "C"))}}),
       "Main\r", "Main\r\rF\r\rH\r\rN\r\rE\r\rC\r\rBox\r\rHBox\r"},
      {"deletions, field codes and hidden text stay out of every part",
       Docx(P("Main") +
                "<w:p><w:r><w:fldChar "
                "w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>X</w:instrText>"
                "</w:r>" +
                TextBox(P("coded box")) +
                "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
                "<w:del><w:r><w:pict><v:textbox><w:txbxContent>" +
                P("deleted box") + "</w:txbxContent></v:textbox></w:pict></w:r></w:del></w:p>" +
                Section({{"header", "rId1"}}),
            {{"rId1", "header", "header1.xml"}, {"rId2", "footnotes", "footnotes.xml"}},
            {{"word/header1.xml", Part("hdr", kFieldAndDeletion)},
             {"word/footnotes.xml",
              Part("footnotes",
                   "<w:footnote><w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>hidden"
                   "</w:t></w:r><w:r><w:t>shown</w:t></w:r></w:p></w:footnote>")}}),
       "Main\r\r", "Main\r\r\r7\r\rshown\r"},
      {"a main text without a final paragraph mark gets one before the parts",
       Docx("<w:r><w:t>555</w:t></w:r>" + Section({{"header", "rId1"}}),
            {{"rId1", "header", "header1.xml"}},
            {{"word/header1.xml", Part("hdr", "<w:r><w:t>0100</w:t></w:r>")}}),
       "555", "555\r\r0100\r"},
      {"parts found by relationship, wherever they lie",
       Docx(P("Main") + Section({{"header", "rId1"}}),
            {{"rId1", "header", "../custom/top%20part.xml"}},
            {{"custom/top part.xml", Part("hdr", P("Top"))},
             {"word/header1.xml", Part("hdr", P("unrelated"))}}),
       "Main\r", "Main\r\rTop\r"},
      {"parts named from the package root",
       Docx(P("Main") + Section({{"header", "rId1"}}),
            {{"rId1", "header", "/word/header1.xml"}, {"rId2", "footnotes", "/word/footnotes.xml"}},
            {{"word/header1.xml", Part("hdr", P("H1"))},
             {"word/footnotes.xml", Part("footnotes", Note("footnote", "", "N1"))}}),
       "Main\r", "Main\r\rH1\r\rN1\r"},
  };
  // The default read needs no ok() check; only the main text is compared.
  for (const Case& c : cases) {
    EXPECT_EQ(ReadZipPackage(c.docx, {}).text, c.main_text) << c.name;
    // all.failure is printed when ok() is false, to show why the read failed.
    ReadResult all = ReadZipPackage(c.docx, AllParts());
    EXPECT_TRUE(all.ok()) << c.name << ": " << all.failure;
    EXPECT_EQ(all.text, c.all_text) << c.name;
  }
}

// An optional part that cannot be read is left out: the document still reads, with every
// other part.
TEST(WordStories, DamagedOrOversizedPartsAreLeftOut) {
  // A Case built without a budget takes the default max_text_bytes, so only the last two cases
  // change it.
  struct Case {
    const char* name;
    std::string header;  // word/header1.xml; empty: missing
    std::string all_text;
    std::size_t max_text_bytes = ReadLimits{}.max_text_bytes;
  };
  // Each damaged header is dropped and the footer still reads; "not a header" fails because its
  // root is w:document, and 4 << 20 is 4,194,304 spaces that compress into a small entry.
  const Case cases[] = {
      {"not well-formed", "<w:hdr xmlns:w=\"" + kWordNs + "\"><w:p>", "Main\r\rF\r"},
      {"missing", "", "Main\r\rF\r"},
      {"not a header", Part("document", "<w:body>" + P("Body") + "</w:body>"), "Main\r\rF\r"},
      {"inflating like a zip bomb", Part("hdr", std::string(4 << 20, ' ') + P("H")), "Main\r\rF\r"},
      {"over the text budget", Part("hdr", P(std::string(200, 'h'))), "Main\r\rF\r", 64},
      {"within the text budget", Part("hdr", P("H")), "Main\r\rH\r\rF\r", 64},
  };
  // The footer is always present; the header entry is added only when the case gives one, which is
  // how "missing" leaves it out while rId1 still points at it.
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> parts = {
        {"word/footer1.xml", Part("ftr", P("F"))}};
    if (!c.header.empty()) parts.push_back({"word/header1.xml", c.header});
    std::string docx =
        Docx(P("Main") + Section({{"header", "rId1"}, {"footer", "rId2"}}),
             {{"rId1", "header", "header1.xml"}, {"rId2", "footer", "footer1.xml"}}, parts);
    ReadLimits limits = AllParts();
    limits.max_text_bytes = c.max_text_bytes;
    ReadResult all = ReadZipPackage(docx, limits);
    EXPECT_TRUE(all.ok()) << c.name << ": " << all.failure;
    EXPECT_EQ(all.text, c.all_text) << c.name;
  }
  // A relationships part cut off mid-element is not well-formed: the read must still succeed and
  // give only the main text, since no header can be resolved.
  std::string docx = Docx(P("Main") + Section({{"header", "rId1"}}), {}, {},
                          "<Relationships><Relationship Id=\"rId1\"");
  ReadResult all = ReadZipPackage(docx, AllParts());
  EXPECT_TRUE(all.ok()) << all.failure;
  EXPECT_EQ(all.text, "Main\r") << "damaged relationships";
}

// Thousands of references to one part, in several spellings, must yield its text once.
TEST(WordStories, APartNamedThousandsOfTimesIsReadOnce) {
  std::vector<std::pair<std::string, std::string>> references;
  std::vector<Relationship> relationships;
  // Every other reference is a header, the rest footers; when i is a multiple of 3 the target is
  // "HEADER1.XML", so names that differ only in case must reach the same part.
  for (int i = 0; i < 5000; ++i) {
    std::string id = "rId" + std::to_string(i);
    references.push_back({i % 2 ? "header" : "footer", id});
    relationships.push_back(
        {id, i % 2 ? "header" : "footer", i % 3 ? "header1.xml" : "HEADER1.XML"});
  }
  // A header pointing back at the main part and a footnotes relationship pointing at a w:hdr part:
  // the expected text shows neither adds anything.
  relationships.push_back({"rIdMain", "header", "document.xml"});
  relationships.push_back({"rIdNotes", "footnotes", "header1.xml"});
  references.push_back({"header", "rIdMain"});
  std::string body = P("Main");
  std::vector<std::pair<std::string, std::string>> some(references.begin(),
                                                        references.begin() + 10);
  // 100 empty paragraphs, each holding a section break that repeats the first 10 references; each
  // reads as one '\r', hence the 100 extra marks in main_text.
  for (int i = 0; i < 100; ++i) body += "<w:p><w:pPr>" + Section(some) + "</w:pPr></w:p>";
  std::string docx = Docx(body + Section(references), relationships,
                          {{"word/header1.xml", Part("hdr", P("Head 555-0100"))}});
  std::string main_text = "Main\r" + std::string(100, '\r');
  EXPECT_EQ(ReadZipPackage(docx, {}).text, main_text);
  EXPECT_EQ(ReadZipPackage(docx, AllParts()).text, main_text + "\rHead 555-0100\r");
}

// A text box in a text box in a note is read without recursion; nesting beyond the
// limit leaves the deeper boxes out and the rest of the document in.
TEST(WordStories, NestedTextBoxesEndInnermostFirstAndDeepNestingIsBounded) {
  // A box inside a box inside a footnote: the expected text puts "Inner" before "Outer", so the
  // innermost box ends first.
  std::string nested = "<w:p><w:r><w:t>Outer</w:t></w:r>" + TextBox(P("Inner")) + "</w:p>";
  std::string docx = Docx(
      P("Main"), {{"rId1", "footnotes", "footnotes.xml"}},
      {{"word/footnotes.xml", Part("footnotes", "<w:footnote><w:p><w:r><w:t>Note</w:t></w:r>" +
                                                    TextBox(nested) + "</w:p></w:footnote>")}});
  EXPECT_EQ(ReadZipPackage(docx, AllParts()).text, "Main\r\rNote\r\rInner\r\rOuter\r");

  // 2000 levels, built from the inside out: B0 wraps "Deepest" and B1999 is the paragraph in the
  // main text.
  std::string deep = P("Deepest");
  for (int level = 0; level < 2000; ++level)
    deep = "<w:p><w:r><w:t>B" + std::to_string(level) + "</w:t></w:r>" + TextBox(deep) + "</w:p>";
  std::string deep_docx = Docx(P("Main") + deep + P("After"));
  ReadResult main = ReadZipPackage(deep_docx, {});
  ReadResult all = ReadZipPackage(deep_docx, AllParts());
  ASSERT_TRUE(all.ok()) << all.failure;
  // The main text must be untouched by the deep boxes; B1998, one box down, must be read, while
  // "Deepest", 2000 boxes down, must be left out.
  EXPECT_EQ(all.text.substr(0, main.text.size()), main.text);
  EXPECT_NE(all.text.find("B1998\r"), std::string::npos);
  EXPECT_EQ(all.text.find("Deepest"), std::string::npos);
}

TEST(WordStories, Word2003XmlHoldsItsPartsInline) {
  // Word 2003 XML keeps headers and footers in sectPr, notes inside runs and comments as
  // aml:annotation, all within the one document.
  const std::string document_start =
      "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\" "
      "xmlns:aml=\"http://schemas.microsoft.com/aml/2001/core\" "
      "xmlns:v=\"urn:schemas-microsoft-com:vml\"><w:body>";
  struct Case {
    const char* name;
    std::string body;
    std::string main_text;
    std::string all_text;
  };
  // A comment in a run; with the boxes and notes around it removed, "Ma" and "in" join into
  // "Main".
  const std::string comment = "<w:r><aml:annotation w:type=\"Word.Comment\"><aml:content>" +
                              P("C") + "</aml:content></aml:annotation></w:r>";
  // The body gives box, endnote, comment and footnote in that order; the expected all_text still
  // orders them H, F, N, E, C and then Box.
  const Case cases[] = {
      {"every kind in its place",
       "<w:p><w:r><w:t>Ma</w:t></w:r>" + TextBox(P("Box")) + "<w:r><w:endnote>" + P("E") +
           "</w:endnote></w:r>" + comment + "<w:r><w:footnote>" + P("N") +
           "</w:footnote></w:r><w:r><w:t>in</w:t></w:r></w:p>"
           "<w:sectPr><w:hdr w:type=\"odd\">" +
           P("H") + "</w:hdr><w:ftr w:type=\"odd\">" + P("F") + "</w:ftr></w:sectPr>",
       "Main\r", "Main\r\rH\r\rF\r\rN\r\rE\r\rC\r\rBox\r"},
      {"a section break's headers, in the paragraph's properties",
       "<w:p><w:pPr><w:sectPr><w:hdr w:type=\"first\">" + P("H1") +
           "</w:hdr></w:sectPr></w:pPr>"
           "<w:r><w:t>One</w:t></w:r></w:p>" +
           P("Two") + "<w:sectPr><w:ftr w:type=\"odd\">" + P("F2") + "</w:ftr></w:sectPr>",
       "One\rTwo\r", "One\rTwo\r\rH1\r\rF2\r"},
      {"deletions and field codes stay out",
       "<w:p><w:r><w:t>Main</w:t></w:r></w:p><w:sectPr><w:hdr w:type=\"odd\">"
       "<w:p><aml:annotation w:type=\"Word.Deletion\"><aml:content><w:r><w:delText>555-0100"
       "</w:delText></w:r></aml:content></aml:annotation><w:r><w:fldChar w:fldCharType=\"begin\"/>"
       "</w:r><w:r><w:instrText>PAGE</w:instrText></w:r><w:r><w:fldChar "
       "w:fldCharType=\"separate\"/>"
       "</w:r><w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
       "</w:hdr></w:sectPr>",
       "Main\r", "Main\r\r7\r"},
  };
  for (const Case& c : cases) {
    std::string xml = document_start + c.body + "</w:body></w:wordDocument>";
    EXPECT_EQ(ReadXmlDocument(xml, {}).text, c.main_text) << c.name;
    EXPECT_EQ(ReadXmlDocument(xml, AllParts()).text, c.all_text) << c.name;
  }
}

// Word 2007 flat XML holds each package part inline, in any order.
TEST(WordStories, FlatXmlPackagePartsAreOrderedByTheMainPartsRelationships) {
  // A flat-XML part: its name is the package path and its content type is the "application/vnd."
  // form built from type.
  auto part = [](const std::string& name, const std::string& type, const std::string& xml) {
    return "<pkg:part pkg:name=\"" + name + "\" pkg:contentType=\"application/vnd." + type +
           "+xml\"><pkg:xmlData>" + xml + "</pkg:xmlData></pkg:part>";
  };
  const std::string word = "openxmlformats-officedocument.wordprocessingml.";
  std::string main_part =
      "<w:document xmlns:w=\"" + kWordNs +
      "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<w:body>" +
      P("Main") + Section({{"footer", "rId2"}, {"header", "rId1"}, {"header", "rId3"}}) +
      "</w:body></w:document>";
  // Parts are listed in an order unlike the references; header9 has no relationship and must be
  // skipped, and rId3's "/word/HEADER1.xml" differs from header1.xml only in case, so H is read
  // once.
  std::string xml =
      "<pkg:package xmlns:pkg=\"http://schemas.microsoft.com/office/2006/xmlPackage\">" +
      part("/word/header1.xml", word + "header", Part("hdr", P("H"))) +
      part("/word/footnotes.xml", word + "footnotes",
           Part("footnotes", Note("footnote", "", "N"))) +
      part("/word/document.xml", word + "document.main", main_part) +
      part("/word/footer1.xml", word + "footer", Part("ftr", P("F"))) +
      part("/word/header9.xml", word + "header", Part("hdr", P("unrelated"))) +
      part("/word/_rels/document.xml.rels", "openxmlformats-package.relationships",
           RelationshipsXml({{"rId1", "header", "header1.xml"},
                             {"rId2", "footer", "footer1.xml"},
                             {"rId3", "header", "/word/HEADER1.xml"},
                             {"rId4", "footnotes", "footnotes.xml"}})) +
      "</pkg:package>";
  EXPECT_EQ(ReadXmlDocument(xml, {}).text, "Main\r");
  // F comes before H because the section names the footer first; the footnotes follow the headers
  // and footers.
  EXPECT_EQ(ReadXmlDocument(xml, AllParts()).text, "Main\r\rF\r\rH\r\rN\r");
}

}  // namespace
}  // namespace quillomar
