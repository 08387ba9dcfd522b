// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of OpenDocument texts outside the body, read after the main text when every
// part is asked for: headers and footers of the master pages used, footnotes, endnotes,
// comments and text boxes, from packages (styles.xml and content.xml) and flat files alike;
// and the body without the sections the writer hid.
#include <gtest/gtest.h>

#include <string>

#include "readers/DocumentReader.h"
#include "readers/FormatReaders.h"
#include "readers/zip/ZipWriter.h"

namespace quillomar {
namespace {

// Both the package parts and the flat file put these declarations on their root element. The dc
// and svg prefixes are there for the author, date and title that Comment and TextBox write, which
// the reader must leave out.
const std::string kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";

// Joins `times` copies of `text`; zero or a negative count gives an empty string. It builds the
// long header below and the expected text of the master-page chain.
std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A document's pieces, put together as a package or as one flat file.
struct OdfDocument {
  std::string body;                 // inside office:text
  std::string master_pages;         // inside office:master-styles
  // These go only into office:automatic-styles, which a package keeps in content.xml. So a
  // paragraph style that names a master page is found in content.xml, while the master page itself
  // is in styles.xml.
  std::string styles_naming_pages;  // style:style elements (automatic styles)

  // The master pages sit in styles.xml, and the automatic styles and body in content.xml. To find
  // the headers of the master pages used, the reader has to join the two parts.
  std::string Package() const {
    return testing::ZipOf(
        {{"mimetype", "application/vnd.oasis.opendocument.text"},
         {"content.xml", "<office:document-content" + kNamespaces + "><office:automatic-styles>" +
                             styles_naming_pages + "</office:automatic-styles>" + Body() +
                             "</office:document-content>"},
         {"styles.xml", "<office:document-styles" + kNamespaces + ">" + MasterStyles() +
                            "</office:document-styles>"}});
  }
  // The same pieces in one office:document, with the master styles ahead of the body, so the flat
  // reader gets the same input as the package reader.
  std::string Flat() const {
    return "<office:document" + kNamespaces + "><office:automatic-styles>" + styles_naming_pages +
           "</office:automatic-styles>" + MasterStyles() + Body() + "</office:document>";
  }

 private:
  std::string Body() const {
    return "<office:body><office:text>" + body + "</office:text></office:body>";
  }
  std::string MasterStyles() const {
    return "<office:master-styles>" + master_pages + "</office:master-styles>";
  }
};

// Default ReadLimits read only the main text, as the first ExpectRead of each case shows. kAll
// adds the other parts after it.
ReadLimits EveryPart() {
  ReadLimits limits;
  limits.parts = DocumentParts::kAll;
  return limits;
}

// Reads the document both ways with these limits and expects the same outcome.
void ExpectRead(const OdfDocument& document, const ReadLimits& limits, const std::string& text,
                const std::string& name) {
  // The same limits go to both readers, so any difference between packaged and flat handling fails
  // one of the four checks, each tagged with the case name.
  ReadResult package = ReadZipPackage(document.Package(), limits);
  ReadResult flat = ReadXmlDocument(document.Flat(), limits);
  EXPECT_EQ(package.failure, "") << name;
  EXPECT_EQ(package.text, text) << name << " (package)";
  EXPECT_EQ(flat.failure, "") << name;
  EXPECT_EQ(flat.text, text) << name << " (flat)";
}

// With the default empty next-style-name a page leads nowhere. The "master pages used" case and
// the chain test set it to link pages.
std::string MasterPage(const std::string& name, const std::string& content,
                       const std::string& next = "") {
  return "<style:master-page style:name=\"" + name + "\" style:next-style-name=\"" + next + "\">" +
         content + "</style:master-page>";
}

std::string P(const std::string& text) {
  return "<text:p>" + text + "</text:p>";
}

// The citation "1" is written so the tests can check that it shows up neither in the main text nor
// in the note.
std::string Note(const std::string& note_class, const std::string& text) {
  return "<text:note text:note-class=\"" + note_class +
         "\"><text:note-citation>1</text:note-citation><text:note-body>" + P(text) +
         "</text:note-body></text:note>";
}

// The creator and date are included so the expected text proves that only the paragraphs of a
// comment are read.
std::string Comment(const std::string& text) {
  return "<office:annotation><dc:creator>Ann 555-0199</dc:creator><dc:date>2024-01-02</dc:date>" +
         P(text) + "</office:annotation>";
}

// The svg:title is alternative text that must not appear in any expected output.
std::string TextBox(const std::string& content) {
  return "<draw:frame><svg:title>Alt 555-0198</svg:title><draw:text-box>" + content +
         "</draw:text-box></draw:frame>";
}

TEST(OdfParts, ReadsEachKindOfPartAfterTheUnchangedMainText) {
  struct Case {
    const char* name;
    OdfDocument document;
    std::string main;
    std::string parts;  // what follows the main text with every part read
  };
  // Each part after the main text starts with "\r", so "Body\r" plus "\rHead 555-0101\r" leaves an
  // empty paragraph between them. In the first case the footer with style:display="false" is left
  // out, and the rest come in the order header, header-left, footer-first.
  const Case cases[] = {
      {"headers and footers",
       {P("Body"),
        MasterPage("Standard", "<style:header>" + P("Head 555-0101") +
                                   "</style:header><style:header-left>" + P("Left") +
                                   "</style:header-left><style:footer-first>" + P("First") +
                                   "</style:footer-first><style:footer style:display=\"false\">" +
                                   P("Hidden") + "</style:footer>"),
        ""},
       "Body\r",
       "\rHead 555-0101\r\rLeft\r\rFirst\r"},
      {"master pages used",
       {"<text:p text:style-name=\"P1\">Body</text:p>",
        MasterPage("Unused", "<style:header>" + P("U") + "</style:header>") +
            MasterPage("Standard", "<style:header>" + P("S") + "</style:header>") +
            MasterPage("Second", "<style:footer>" + P("2") + "</style:footer>") +
            MasterPage("Opening", "<style:footer>" + P("1") + "</style:footer>", "Second"),
        "<style:style style:name=\"P1\" style:family=\"paragraph\" "
        "style:master-page-name=\"Opening\"/>"},
       "Body\r",
       "\rS\r\r2\r\r1\r"},
      {"the first master page when there is no Standard",
       {P("Body"),
        MasterPage("A", "<style:header>" + P("A") + "</style:header>") +
            MasterPage("B", "<style:header>" + P("B") + "</style:header>"),
        ""},
       "Body\r",
       "\rA\r"},
      {"footnotes then endnotes, without citations",
       {P("Body" + Note("endnote", "End 555-0102") + " and" + Note("footnote", "Foot  555-0103 ")),
        "", ""},
       "Body and\r",
       "\rFoot 555-0103\r\rEnd 555-0102\r"},
      {"comments without author or date",
       {P("Body" + Comment("Remark 555-0104") + "<office:annotation-end/>"), "", ""},
       "Body\r",
       "\rRemark 555-0104\r"},
      {"text boxes and shapes, without alternative text",
       {P("Body" + TextBox(P("Box<text:tab/>555-0105")) + "<draw:frame><draw:image/></draw:frame>" +
          TextBox(P("") + P(" ")) + "<draw:custom-shape>" + P("Shape") +
          "<draw:enhanced-geometry/></draw:custom-shape>") +
            "<draw:frame>" +
            TextBox("<table:table><table:table-row><table:table-cell>" + P("Cell") +
                    "</table:table-cell></table:table-row></table:table>") +
            "</draw:frame>",
        "", ""},
       "Body\r",
       "\rBox\t555-0105\r\rShape\r\rCell\r\r"},
      {"every kind, in order",
       {P("Body" + TextBox(P("Box")) + Comment("Comment") + Note("endnote", "End") +
          Note("footnote", "Foot")),
        MasterPage("Standard", "<style:footer>" + P("Foot line") + "</style:footer>"), ""},
       "Body\r",
       "\rFoot line\r\rFoot\r\rEnd\r\rComment\r\rBox\r"},
      {"parts inside a header stay with it",
       {P("Body"),
        MasterPage("Standard",
                   "<style:header>" + P("Head" + Comment("Header note")) + "</style:header>"),
        ""},
       "Body\r",
       "\rHeader note\r\rHead\r"},
      {"tracked deletions stay out",
       {"<text:tracked-changes><text:changed-region text:id=\"c1\"><text:deletion>" +
            P("Gone" + Note("footnote", "Gone note") + Comment("Gone comment")) +
            "</text:deletion></text:changed-region></text:tracked-changes>" +
            P("Body<text:change text:change-id=\"c1\"/>" +
              Note("footnote", "Kept<text:change text:change-id=\"c1\"/> note")),
        MasterPage("Standard",
                   "<style:header><text:tracked-changes><text:changed-region>"
                   "<text:deletion>" +
                       P("Gone header") +
                       "</text:deletion></text:changed-region></text:tracked-changes>" + P("Head") +
                       "</style:header>"),
        ""},
       "Body\r",
       "\rHead\r\rKept note\r"},
  };
  // With default limits the result must be exactly the main text; with every part, that same main
  // text must come first, unchanged, followed by the parts.
  for (const Case& c : cases) {
    ExpectRead(c.document, {}, c.main, c.name);
    ExpectRead(c.document, EveryPart(), c.main + c.parts, c.name);
  }
}

// A section the writer hid is no more shown than hidden text; the others are read through.
TEST(OdfBody, LeavesOutSectionsThatAreNotDisplayed) {
  // An empty `display` gives a section with no text:display attribute, which is read like "true".
  auto section = [](const std::string& display, const std::string& text) {
    return "<text:section text:name=\"S\"" + display + ">" + P(text) + "</text:section>";
  };
  OdfDocument document;
  document.body = P("Before") + section(" text:display=\"none\"", "Hidden 555-0100") +
                  section("", "Shown 555-0101") + section(" text:display=\"true\"", "Too 555-0102");
  // Hidden sections stay out whether or not the other parts are asked for.
  for (const ReadLimits& limits : {ReadLimits{}, EveryPart()})
    ExpectRead(document, limits, "Before\rShown 555-0101\rToo 555-0102\r", "sections");
}

// The .odt and .fodt fixtures must give identical text: the body first, then header, footer,
// footnote, endnote, comment and text box.
TEST(OdfParts, ReadsTheFixtureOfNotesCommentsAndFramesFromFiles) {
  for (const char* name : {"notes-comments-frames.odt", "notes-comments-frames.fodt"}) {
    ReadResult result =
        ReadDocumentFile(std::string(QUILLOMAR_FIXTURES) + "/odf/" + name, EveryPart());
    EXPECT_EQ(result.text,
              "Body 555-0110 end\rCommented text\rFramed\rLast 555-0117\r"
              "\rHeader 555-0114\r\rFooter 555-0115\r\rNote 555-0111\r\rEnd 555-0118\r"
              "\rComment 555-0112\r\rBox 555-0113\r")
        << name;
  }
}

// content.xml has no automatic styles and the package has no mimetype entry. styles.xml is tried
// unclosed, as non-XML and empty. Each time the read still succeeds, keeping the note and losing
// the header, which lives only in styles.xml.
TEST(OdfParts, PassesOverADamagedStylesPart) {
  OdfDocument document{P("Body" + Note("footnote", "Note")),
                       MasterPage("Standard", "<style:header>" + P("Head") + "</style:header>"),
                       ""};
  std::string content = "<office:document-content" + kNamespaces + "><office:body><office:text>" +
                        document.body + "</office:text></office:body></office:document-content>";
  for (const std::string& styles :
       {std::string("<office:document-styles" + kNamespaces + "><office:master-styles>"),
        std::string("not XML"), std::string()}) {
    std::string package = testing::ZipOf({{"content.xml", content}, {"styles.xml", styles}});
    ReadResult result = ReadZipPackage(package, EveryPart());
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.text, "Body\r\rNote\r");
  }
}

// Notes in text boxes in notes..., `levels` deep, each level's text its level number.
std::string NestedNotesAndFrames(int levels) {
  // `open` grows inward while `close` is prepended, so the closing tags mirror the opening ones.
  // Even levels are footnotes and odd levels are text boxes. For 2 levels the result is a note
  // holding "0" and a frame holding "1". Each level opens three elements.
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    bool note = i % 2 == 0;
    open += note ? "<text:note text:note-class=\"footnote\"><text:note-body><text:p>"
                 : "<draw:frame><draw:text-box><text:p>";
    open += std::to_string(i);
    close = (note ? "</text:p></text:note-body></text:note>"
                  : "</text:p></draw:text-box></draw:frame>") +
            close;
  }
  return P("Body" + open + close);
}

// In the 4-level expectation the notes come out 2 then 0 and the boxes 3 then 1, because an inner
// part ends before the one around it. 40 levels, at three elements each, pass the limit of 64 that
// 4 levels stay within, and both forms are refused.
TEST(OdfParts, ReadsNestedNotesAndFramesUpToTheNestingLimit) {
  ReadLimits limits = EveryPart();
  limits.max_nesting_depth = 64;
  // Each level is a part of its kind (notes, then text boxes), ended before the one around it.
  ExpectRead({NestedNotesAndFrames(4), "", ""}, limits, "Body\r\r2\r\r0\r\r3\r\r1\r", "4 levels");
  OdfDocument deep{NestedNotesAndFrames(40), "", ""};
  EXPECT_EQ(ReadXmlDocument(deep.Flat(), limits).failure, "document nested too deeply");
  EXPECT_EQ(ReadZipPackage(deep.Package(), limits).failure, "document nested too deeply");
}

// Standard leads to m1, and each page names the next up to m19999, which leads back to Standard
// and closes a cycle. Each header must still appear once, so the reader has to stop at a page it
// has already read. The u chain ends by naming u20000, which does not exist.
TEST(OdfParts, ReadsEachOfManyChainedMasterPagesOnce) {
  // 20,000 master pages, each naming the next: Standard leads through every one of them;
  // a second chain of 20,000 is never used.
  std::string pages;
  for (int i = 0; i < 20000; ++i) {
    std::string next = i + 1 < 20000 ? "m" + std::to_string(i + 1) : "Standard";
    pages += MasterPage(i == 0 ? "Standard" : "m" + std::to_string(i),
                        "<style:header>" + P("h") + "</style:header>", next);
    pages += MasterPage("u" + std::to_string(i), "<style:header>" + P("u") + "</style:header>",
                        "u" + std::to_string(i + 1));
  }
  // 20,000 used pages give 20,000 "\rh\r" after the body; none of the u pages is read.
  ExpectRead({P("Body"), pages, ""}, EveryPart(), "Body\r" + Repeated("\rh\r", 20000), "chains");
}

// The header holds 2,000 text:s elements of 1,000 spaces each: 2,000,000 characters against a
// budget of 1,048,576 bytes. Both forms must give the same refusal.
TEST(OdfParts, RefusesHeadersBeyondTheTextBudget) {
  ReadLimits limits = EveryPart();
  limits.max_text_bytes = 1 << 20;
  OdfDocument document{
      P("Body"),
      MasterPage("Standard", "<style:header>" +
                                 P(Repeated("<text:s text:c=\"1000\"/>", 2000) + "555-0100") +
                                 "</style:header>"),
      ""};
  std::string reason = "damaged document: text over 1 MB, far more than its file holds";
  EXPECT_EQ(ReadZipPackage(document.Package(), limits).failure, reason);
  EXPECT_EQ(ReadXmlDocument(document.Flat(), limits).failure, reason);
  // With only the main text asked for, the oversized header is never read, and the same document
  // is accepted.
  limits.parts = DocumentParts::kMain;
  ExpectRead(document, limits, "Body\r", "main text only");
}

}  // namespace
}  // namespace quillomar
