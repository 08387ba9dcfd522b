// Bounds and refusals of the XML-based readers that need no fixture file: nesting, fields,
// part sizes, damaged input, and XML that is no word-processing document.
#include <gtest/gtest.h>
#include <zip.h>

#include <random>
#include <string>

#include "readers/FormatReaders.h"

namespace quillomar {
namespace {

const std::string kWordNamespace =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Wraps a body fragment in a namespaced w:document and w:body, so each test supplies only
// paragraphs.
std::string WordDocument(const std::string& body) {
  return "<w:document " + kWordNamespace + "><w:body>" + body + "</w:body></w:document>";
}

// Content-control wrappers nested `depth` deep around one paragraph.
std::string NestedBody(int depth) {
  // Each wrapper opens two elements: 25 wrappers plus document, body, p, r and t nest 55 deep,
  // under the limit of 64 set below, while 100 wrappers nest 205 deep.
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

  // A field begin marker with no matching end; 65 of them in one paragraph are one more than the
  // depth limit of 64.
  std::string field = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
  EXPECT_EQ(ReadXmlDocument(WordDocument("<w:p>" + Repeated(field, 65) + "</w:p>"), limits).failure,
            "fields nested too deeply");
}

TEST(XmlReaderLimits, NamesWhatItCannotReadAndReadsOtherXmlAsText) {
  ReadLimits limits;
  // The paragraph is never closed; only the prefix is compared, so the detail inside the bracket
  // is not pinned.
  EXPECT_TRUE(ReadXmlDocument(WordDocument("<w:p>"), limits)
                  .failure.starts_with("damaged document: not well-formed XML ("));
  // Well-formed OpenDocument whose body is a spreadsheet is refused with a reason naming that
  // kind, not read as text.
  EXPECT_EQ(ReadXmlDocument("<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:"
                            "xmlns:office:1.0\"><office:body><office:spreadsheet/></office:body>"
                            "</office:document>",
                            limits)
                .failure,
            "OpenDocument spreadsheet");
  // The root is no known document element; an attribute named like one does not make it one.
  std::string other = "<?xml version=\"1.0\"?>\n<order office:document=\"x\">555-0100</order>\n";
  // Read as plain text: the bytes as they are, each line ended by CR.
  EXPECT_EQ(ReadXmlDocument(other, limits).text,
            "<?xml version=\"1.0\"?>\r<order office:document=\"x\">555-0100</order>\r");
  // A ZIP local-header signature followed by junk is refused by the archive reader as damaged.
  EXPECT_TRUE(
      ReadZipPackage("PK\x03\x04 damaged", limits).failure.starts_with("damaged ZIP archive"));
}

// A zip holding the given entries, made with libzip in memory.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  // Keeps the buffer source alive after zip_close frees the archive, so the finished bytes can
  // still be read back from it.
  zip_source_keep(buffer);
  for (const auto& [name, data] : entries)
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, data.data(), data.size(), 0), 0);
  zip_close(archive);
  // Reopens the finished buffer, seeks to its end to learn the archive size, then rewinds and
  // reads all of it into `bytes`.
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  std::string bytes(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

TEST(XmlReaderLimits, RefusesAPartThatInflatesBeyondTheSizeLimit) {
  // A fixed seed gives the same digits, and so the same archive, on every run.
  std::mt19937 random(1);
  std::string digits;
  // 3 << 20 digits make content.xml inflate to 3 MiB plus the 7 bytes of its tags.
  for (int i = 0; i < (3 << 20); ++i) digits += static_cast<char>('0' + random() % 10);
  std::string odt = ZipOf({{"mimetype", "application/vnd.oasis.opendocument.text"},
                           {"content.xml", "<x>" + digits + "</x>"}});
  ReadLimits limits;
  // 2 << 20 is below the part's inflated size, so the size check refuses it.
  limits.max_part_bytes = 2 << 20;
  EXPECT_EQ(ReadZipPackage(odt, limits).failure, "document part too large (over 2 MB inflated)");
  // 4 << 20 lets the part through; the package is then refused because its lone <x> element is no
  // document.
  limits.max_part_bytes = 4 << 20;
  EXPECT_EQ(ReadZipPackage(odt, limits).failure, "ZIP archive without a document");
}

}  // namespace
}  // namespace quillomar
