// SPDX-License-Identifier: GPL-3.0-or-later
// Documents protected only against editing open without a password in office software,
// so they are read as any other: Word's write reservation and read-only recommendation,
// Word's document protection with its password hash, OpenDocument's protected sections
// and read-only setting.
#include <gtest/gtest.h>

#include "readers/DocumentReader.h"
#include "readers/word/WordDocumentWriter.h"
#include "readers/zip/ZipWriter.h"

namespace quillomar {
namespace {

// Declares the w prefix on each WordprocessingML root element built below, so the w: names
// resolve.
const char* const kWordNamespace =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// Builds a binary Word document in memory whose single 8-bit text piece holds the sentence every
// case looks for.
std::string WriteReservedDoc() {
  testing::WordTestDocument doc;
  // The closing CR ends the paragraph; the test only searches for the sentence, so it does not
  // depend on how that CR is read back.
  doc.pieces = {testing::Piece8("Call 555-0142\r")};
  // Both bits are set together, so this one document carries both kinds of protection at once.
  doc.flags = 0x0400 | 0x0800;  // fReadOnlyRecommended, fWriteReservation
  return doc.Build();
}

// A minimal Word package: content types, the package relationship pointing at word/document.xml,
// the document with one run, and settings.xml with enforced read-only protection whose hash, salt
// and spin count must not stop the text from being read.
std::string ProtectedDocx() {
  return testing::ZipOf(
      {{"[Content_Types].xml",
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"xml\" ContentType=\"application/vnd.openxmlformats-"
        "officedocument.wordprocessingml.document.main+xml\"/></Types>"},
       {"_rels/.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
       {"word/document.xml", std::string("<w:document ") + kWordNamespace +
                                 "><w:body><w:p><w:r><w:t>Call 555-0142</w:t></w:r></w:p>"
                                 "</w:body></w:document>"},
       {"word/settings.xml",
        std::string("<w:settings ") + kWordNamespace +
            "><w:documentProtection w:edit=\"readOnly\" w:enforcement=\"1\" "
            "w:cryptProviderType=\"rsaAES\" w:cryptAlgorithmClass=\"hash\" "
            "w:cryptAlgorithmType=\"typeAny\" w:cryptAlgorithmSid=\"14\" "
            "w:cryptSpinCount=\"100000\" "
            "w:hash="
            "\"x6KhkSG0VFZ4LwTqTAzRYrXY8VZK1QwrVeH8kt5tkEx2pBvA5f3wKwrH2eZFJFxPeF27jIK2YYXYOdW0"
            "wQ9Vbg==\" w:salt=\"Q8mgw9hTtK5tVzXj1Tm8Tw==\"/></w:settings>"}});
}

// An OpenDocument text whose only paragraph sits in a section marked protected with a key, and
// whose settings ask for it to be loaded read-only.
std::string ProtectedOdt() {
  return testing::ZipOf(
      {{"mimetype", "application/vnd.oasis.opendocument.text"},
       {"content.xml",
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
        "<office:text><text:section text:name=\"S\" text:protected=\"true\" "
        "text:protection-key=\"2jmj7l5rSw0yVb/vlWAYkK/YBwk=\" "
        "text:protection-key-digest-algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\">"
        "<text:p>Call 555-0142</text:p></text:section></office:text></office:body>"
        "</office:document-content>"},
       {"settings.xml",
        "<office:document-settings "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\"><office:settings>"
        "<config:config-item-set config:name=\"ooo:configuration-settings\">"
        "<config:config-item config:name=\"LoadReadonly\" config:type=\"boolean\">true"
        "</config:config-item></config:config-item-set></office:settings>"
        "</office:document-settings>"}});
}

TEST(EditProtection, ADocumentOnlyProtectedAgainstEditingIsRead) {
  // Each case pairs a label, printed with any failure, with the bytes of one document.
  const std::pair<const char*, std::string> cases[] = {
      {".doc with a write reservation", WriteReservedDoc()},
      {".docx with enforced document protection", ProtectedDocx()},
      {".odt with a protected section, opened read-only", ProtectedOdt()},
  };
  for (const auto& [what, bytes] : cases) {
    // Only bytes are passed, with no file name, so the format has to be told from the content.
    ReadResult result = ReadDocumentBytes(bytes);
    // ASSERT ends the whole test on the first unreadable case, so the cases after it then go
    // unchecked.
    ASSERT_TRUE(result.ok()) << what << ": " << result.failure;
    // A substring search rather than equality, so paragraph ends and any other text read around
    // the sentence do not matter.
    EXPECT_NE(result.text.find("Call 555-0142"), std::string::npos) << what << ": " << result.text;
  }
}

}  // namespace
}  // namespace quillomar
