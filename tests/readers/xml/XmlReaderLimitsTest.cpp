// SPDX-License-Identifier: GPL-3.0-or-later
// Bounds and refusals of the XML-based readers that need no fixture file: nesting, fields,
// part sizes, damaged input, and XML that is no word-processing document.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "readers/DocumentReader.h"
#include "readers/FormatReaders.h"
#include "readers/zip/ZipWriter.h"

namespace quillomar {
namespace {

using testing::ZipOf;

const std::string kWordNamespace =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string WordDocument(const std::string& body) {
  return "<w:document " + kWordNamespace + "><w:body>" + body + "</w:body></w:document>";
}

// Content-control wrappers nested `depth` deep around one paragraph.
std::string NestedBody(int depth) {
  return Repeated("<w:sdt><w:sdtContent>", depth) + "<w:p><w:r><w:t>555-0100</w:t></w:r></w:p>" +
         Repeated("</w:sdtContent></w:sdt>", depth);
}

TEST(XmlReaderLimits, RefusesNestingBeyondTheLimitAndReadsUpToIt) {
  ReadLimits limits;
  limits.max_nesting_depth = 64;
  EXPECT_EQ(ReadXmlDocument(WordDocument(NestedBody(25)), limits).text, "555-0100\r");
  EXPECT_EQ(ReadXmlDocument(WordDocument(NestedBody(25)), limits).failure, "");
  EXPECT_EQ(ReadXmlDocument(WordDocument(NestedBody(100)), limits).failure,
            "document nested too deeply");

  std::string field = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
  EXPECT_EQ(ReadXmlDocument(WordDocument("<w:p>" + Repeated(field, 65) + "</w:p>"), limits).failure,
            "fields nested too deeply");
}

TEST(XmlReaderLimits, NamesWhatItCannotReadAndReadsOtherXmlAsText) {
  ReadLimits limits;
  EXPECT_TRUE(ReadXmlDocument(WordDocument("<w:p>"), limits)
                  .failure.starts_with("damaged document: not well-formed XML ("));
  EXPECT_EQ(ReadXmlDocument("<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:"
                            "xmlns:office:1.0\"><office:body><office:spreadsheet/></office:body>"
                            "</office:document>",
                            limits)
                .failure,
            "OpenDocument spreadsheet");
  std::string other = "<?xml version=\"1.0\"?>\n<order office:document=\"x\">555-0100</order>\n";
  // Read as plain text: the bytes as they are, each line ended by CR.
  EXPECT_EQ(ReadXmlDocument(other, limits).text,
            "<?xml version=\"1.0\"?>\r<order office:document=\"x\">555-0100</order>\r");
  EXPECT_TRUE(
      ReadZipPackage("PK\x03\x04 damaged", limits).failure.starts_with("damaged ZIP archive"));
}

const std::string kOdfNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";

std::string FlatOdf(const std::string& root_extra, const std::string& before_body,
                    const std::string& text) {
  return "<office:document " + kOdfNamespaces + root_extra + ">" + before_body +
         "<office:body><office:text>" + text + "</office:text></office:body></office:document>";
}

// Many namespace bindings on the root, for documents that make every lookup pay for them.
std::string ManyBindings(int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += " xmlns:p" + std::to_string(i) + "=\"urn:x:" + std::to_string(i) + "\"";
  return out;
}

TEST(XmlReaderLimits, TrimsSpaceOnlyRunsAfterPreservedSpaceInLinearTime) {
  // Each unpreserved space-only w:t follows text ending in 100,000 preserved spaces.
  std::string body = "<w:p><w:r><w:t xml:space=\"preserve\">" + std::string(100000, ' ') +
                     "</w:t></w:r>" + Repeated("<w:r><w:t> </w:t></w:r>", 100000) +
                     "<w:r><w:t> 555-0100 </w:t></w:r></w:p>";
  EXPECT_TRUE(ReadXmlDocument(WordDocument(body), {}).text ==
              std::string(100000, ' ') + "555-0100\r");
}

TEST(XmlReaderLimits, ResolvesNamespacesOnceForRootsWithManyBindingsAndChildren) {
  std::string bindings = ManyBindings(20000);
  std::string word = "<w:document " + kWordNamespace + bindings +
                     "><w:body><w:p><w:r><w:t>555-0100</w:t></w:r></w:p></w:body>" +
                     Repeated("<w:body/>", 20000) + "</w:document>";
  EXPECT_EQ(ReadXmlDocument(word, {}).text, "555-0100\r");
  std::string odf = FlatOdf(
      bindings, Repeated("<p1:body/>", 20000),
      "<text:p>555-0100 " + Repeated("<p1:x/><text:span>1</text:span>", 20000) + "</text:p>");
  EXPECT_TRUE(ReadXmlDocument(odf, {}).text == "555-0100 " + std::string(20000, '1') + "\r");
}

TEST(XmlReaderLimits, RefusesTextBeyondTheDocumentsBudget) {
  ReadLimits limits;
  limits.max_text_bytes = 1 << 20;
  std::string spaces = "<text:p>" + Repeated("<text:s text:c=\"1000\"/>", 2000) + "</text:p>";
  EXPECT_EQ(ReadXmlDocument(FlatOdf("", "", spaces), limits).failure,
            "damaged document: text over 1 MB, far more than its file holds");
  std::string tabs = "<w:p>" + Repeated("<w:r><w:tab/><w:t>1</w:t></w:r>", 600000) + "</w:p>";
  EXPECT_EQ(ReadXmlDocument(WordDocument(tabs), limits).failure,
            "damaged document: text over 1 MB, far more than its file holds");
  // Read from its bytes, a document's budget is 64 times its size: short elements in the
  // default namespace repeat spaces beyond that.
  std::string dense = "<office:document " + kOdfNamespaces +
                      "><office:body><office:text><text:p xmlns=\"urn:oasis:names:tc:"
                      "opendocument:xmlns:text:1.0\">" +
                      Repeated("<s c=\"1000\"/>", 30000) +
                      "</text:p></office:text></office:body></office:document>";
  EXPECT_EQ(ReadDocumentBytes(dense).failure,
            "damaged document: text over 23 MB, far more than its file holds");
  EXPECT_EQ(ReadDocumentBytes(FlatOdf("", "", spaces)).text.size(), 2000u * 1000 + 1);
}

TEST(XmlReaderLimits, RefusesAPartThatInflatesBeyondTheSizeLimit) {
  std::mt19937 random(1);
  std::string digits;
  for (int i = 0; i < (3 << 20); ++i) digits += static_cast<char>('0' + random() % 10);
  std::string odt = ZipOf({{"mimetype", "application/vnd.oasis.opendocument.text"},
                           {"content.xml", "<x>" + digits + "</x>"}});
  ReadLimits limits;
  limits.max_part_bytes = 2 << 20;
  EXPECT_EQ(ReadZipPackage(odt, limits).failure, "document part too large (over 2 MB inflated)");
  limits.max_part_bytes = 4 << 20;
  EXPECT_EQ(ReadZipPackage(odt, limits).failure, "ZIP archive without a document");
}

}  // namespace
}  // namespace quillomar
