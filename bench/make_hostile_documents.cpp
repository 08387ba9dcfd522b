// SPDX-License-Identifier: GPL-3.0-or-later
// Writes documents built to make the readers slow, deep or hungry, at full size, into a
// folder, for bench/hostile to time (its doc_*, *_root_bindings, *_tiny_elements,
// word6_far_east, crafted_numbers and PDF inputs).
//   make_hostile_documents FOLDER [--full]
// --full also writes the 255 MB Word 2003 XML document of tiny elements.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../tests/finder/CraftedNumbers.h"
#include "../tests/readers/pdf/MultiplyingPdf.h"
#include "../tests/readers/word/WordDocumentWriter.h"
#include "../tests/readers/zip/ZipWriter.h"

namespace {

namespace fs = std::filesystem;
using quillomar::testing::DirectoryShape;
using quillomar::testing::Piece8;
using quillomar::testing::WordTestDocument;
using quillomar::testing::WriteCompoundFileDirectory;
using quillomar::testing::ZipOf;

// Each namespace string is pasted directly into a root element's start tag.
const char* const kWordNamespace =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
const char* const kWord2003Namespace =
    "xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\"";
const char* const kOdfNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";

// `reserve` sizes the result once, so a large repeat count does not reallocate as the string
// grows.
std::string Repeated(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// This produces one attribute per prefix, p0 to p(count-1). The flat ODF document relies on p1
// being among them for its `p1:body` elements.
std::string ManyBindings(int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += " xmlns:p" + std::to_string(i) + "=\"urn:x:" + std::to_string(i) + "\"";
  return out;
}

// The mimetype entry is listed before content.xml.
std::string Odt(const std::string& content_xml) {
  return ZipOf(
      {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", content_xml}});
}

std::string WordBody(const std::string& body) {
  return std::string("<w:document ") + kWordNamespace + "><w:body>" + body +
         "</w:body></w:document>";
}

// Random short elements: little text, many nodes, and too varied for a zip bomb.
std::string TinyElements(std::size_t bytes, std::mt19937& random) {
  static const char* const kElements[] = {"<a/>", "<b/>", "<c/>", "<d/>",
                                          "<e/>", "<f/>", "<g/>", "<h/>"};
  std::string out;
  out.reserve(bytes + 8);
  while (out.size() < bytes) out += kElements[random() % 8];
  return out;
}

// The whole text goes into one 8-bit piece: `paragraph` repeated `count` times, with the given
// font character set and lid.
std::string Word6(const std::string& paragraph, std::size_t count, std::uint8_t character_set,
                  std::uint16_t lid) {
  WordTestDocument doc;
  doc.word6 = true;
  doc.pieces = {Piece8(Repeated(paragraph, count))};
  doc.font_character_sets = {character_set};
  doc.lid = lid;
  return doc.Build();
}

// Numbers a document could choose against an unseeded hash, one after another.
std::string CraftedNumbers(std::size_t count) {
  std::string text;
  // The numbers are joined with single spaces, and a trailing space follows the last one.
  for (const std::string& number : quillomar::testing::NumbersChosenAgainstAnUnseededHash(count))
    text += number + ' ';
  return text;
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Each file's name and byte count is printed as it is written.
  std::printf("%-32s %10zu bytes\n", path.filename().c_str(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_hostile_documents FOLDER [--full]\n");
    return 2;
  }
  fs::path folder = argv[1];
  // `--full` is recognised only as the second argument.
  bool full = argc > 2 && std::string(argv[2]) == "--full";
  fs::create_directories(folder);
  // Everything drawn below shares this one seeded generator in a fixed order: the letters, then
  // the repeated-spaces content, then both tiny-element bodies. Reordering these writes changes
  // every later file.
  std::mt19937 random(7);
  // The same 5000 bindings go into all three root-bindings documents.
  const std::string bindings = ManyBindings(5000);

  Write(folder / "crafted-numbers.txt", CraftedNumbers(100000));
  // 10^9 numbers drawn through nine levels of forms; 4.8 billion pattern cells.
  Write(folder / "nested-forms.pdf", quillomar::testing::NestedFormsPdf(9, 10, "Tel. 555-0199"));
  Write(folder / "tiny-pattern.pdf", quillomar::testing::TinyPatternPdf(0.01, "Tel. 555-0199"));
  Write(folder / "directory-chain.doc", WriteCompoundFileDirectory(35000, DirectoryShape::kChain));
  Write(folder / "directory-balanced.doc",
        WriteCompoundFileDirectory(100000, DirectoryShape::kBalanced));
  // Short paragraphs: the Far East decoder works between control characters.
  Write(folder / "word6-far-east.doc",
        Word6("\x93\x64\x98\x62 03-1234-5678\r", 200000, 128, 0x0411));
  // This is the same repeat count and layout as the document above, but with character set 0 and a
  // different lid.
  Write(folder / "word6-western.doc", Word6("Tel. 03-1234-5678\r", 200000, 0, 0x0409));
  // Random letters keep the part's compression under the zip-bomb ratio.
  std::string letters;
  for (int i = 0; i < 40000; ++i) letters += static_cast<char>('a' + random() % 26);
  // The number 555-0100 comes only after 100000 preserved spaces and 100000 runs of one space
  // each.
  Write(folder / "spaces-after-preserved.docx",
        quillomar::testing::DocxOf(WordBody(
            "<w:p><w:r><w:t>" + letters + "</w:t></w:r></w:p>" +
            "<w:p><w:r><w:t xml:space=\"preserve\">" + std::string(100000, ' ') + "</w:t></w:r>" +
            Repeated("<w:r><w:t> </w:t></w:r>", 100000) + "<w:r><w:t>555-0100</w:t></w:r></w:p>")));
  // 30000 empty `w:body` elements follow the body that holds the number, all under a root with
  // 5000 bindings.
  Write(folder / "root-bindings.docx",
        quillomar::testing::DocxOf(std::string("<w:document ") + kWordNamespace + bindings +
                                   "><w:body><w:p><w:r><w:t>555-0100</w:t></w:r></w:p></w:body>" +
                                   Repeated("<w:body/>", 30000) + "</w:document>"));
  Write(folder / "root-bindings.xml",
        std::string("<?xml version=\"1.0\"?><w:wordDocument ") + kWord2003Namespace + bindings +
            "><w:body><w:p><w:r><w:t>555-0100</w:t></w:r></w:p></w:body>" +
            Repeated("<w:body/>", 60000) + "</w:wordDocument>");
  // Here the number's body comes after 60000 `p1:body` elements.
  Write(folder / "root-bindings.fodt",
        std::string("<office:document ") + kOdfNamespaces + bindings + ">" +
            Repeated("<p1:body/>", 60000) +
            "<office:body><office:text><text:p>555-0100</text:p></office:text></office:body>"
            "</office:document>");
  {
    std::string content = std::string("<office:document-content ") + kOdfNamespaces +
                          "><office:body><office:text><text:p>";
    std::uniform_int_distribution<int> letter('a', 'z');
    // Each iteration adds 26 bytes: a 23-byte space element asking for 1000 spaces, plus three
    // letters. Reaching 10 MiB takes about 403,000 iterations, which is roughly 403 million spaces
    // once expanded.
    while (content.size() < (10u << 20)) {
      content += "<text:s text:c=\"1000\"/>";
      for (int i = 0; i < 3; ++i) content += static_cast<char>(letter(random));
    }
    content += "</text:p></office:text></office:body></office:document-content>";
    Write(folder / "repeated-spaces.odt", Odt(content));
  }
  // The number comes first, followed by 60 MiB of tiny elements.
  Write(folder / "tiny-elements.docx",
        quillomar::testing::DocxOf(WordBody("<w:p><w:r><w:t>555-0100</w:t></w:r></w:p>" +
                                            TinyElements(60u << 20, random))));
  // With `--full` the body is 255 MiB, otherwise 64 MiB, and the file name follows the choice.
  std::size_t xml_bytes = full ? (255u << 20) : (64u << 20);
  Write(folder / (full ? "tiny-elements-255mb.xml" : "tiny-elements-64mb.xml"),
        std::string("<?xml version=\"1.0\"?><w:wordDocument ") + kWord2003Namespace +
            "><w:body><w:p><w:r><w:t>555-0100</w:t></w:r></w:p>" + TinyElements(xml_bytes, random) +
            "</w:body></w:wordDocument>");
  return 0;
}
