// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the zip package readers on generated documents shaped like a word
// processor's output (rsid-laden paragraphs, formatted runs, bookmarks, a table): .docx and
// .odt of a typical 30 KB and a large 5 MB. Reports input MB/s, documents/s and the MB/s
// of text delivered, beside the bound of inflating the main part alone with libzip.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "TextCorpus.h"
#include "readers/FormatReaders.h"
#include "readers/xml/XmlQuickScan.h"

namespace {

using namespace quillomar;

// These are the namespace declarations for the root element; w14 is declared and then listed as
// ignorable through mc.
constexpr const char* kWordNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" mc:Ignorable=\"w14\"";

// Escapes only &, < and >, which is enough because the text goes into element content and never
// into an attribute: "a<b & c" becomes "a&lt;b &amp; c".
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// The first character boundary at or after `at`: runs never split a UTF-8 sequence, which
// would leave each run's XML not well-formed.
std::size_t CharacterBoundary(const std::string& text, std::size_t at) {
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  // When `at` is already past the end, the loop does not run and the result is the text's size: a
  // 30-byte paragraph asked for 45 gets 30.
  return std::min(at, text.size());
}

// Paragraph texts: the business text cut at its line ends.
std::vector<std::string> Paragraphs(std::size_t text_bytes) {
  // Lines in the corpus end in CR, so splitting there gives one paragraph per line. No paragraph
  // is empty, because every separator that contains a CR follows a non-empty token.
  std::string text = bench::MakeBusinessText(text_bytes);
  std::vector<std::string> paragraphs;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    // Tabs become spaces so that a paragraph is only text, with no tab element to write.
    for (char& c : paragraph)
      if (c == '\t') c = ' ';
    paragraphs.push_back(paragraph);
    start = end + 1;
  }
  return paragraphs;
}

std::string DocumentXml(const std::vector<std::string>& paragraphs) {
  // A fixed seed makes the same paragraphs always give the same markup; ContentXml uses the same
  // seed.
  std::mt19937 random(7);
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") +
                    "<w:document " + kWordNamespaces + "><w:body>";
  std::size_t index = 0;
  for (const std::string& paragraph : paragraphs) {
    char rsid[16];
    // Two zeros and six hex digits from 24 random bits make 8 characters, which fit in 16 bytes
    // with the terminator.
    std::snprintf(rsid, sizeof rsid, "00%06X", static_cast<unsigned>(random() & 0xFFFFFF));
    xml += std::string("<w:p w:rsidR=\"") + rsid + "\" w:rsidRDefault=\"" + rsid + "\" w:rsidP=\"" +
           rsid +
           "\"><w:pPr><w:pStyle w:val=\"Normal\"/><w:spacing "
           "w:after=\"120\"/></w:pPr>";
    // Runs of a few words each, some bold, with the odd bookmark and proofing mark.
    std::size_t start = 0;
    while (start < paragraph.size()) {
      // Each run takes 20 to 59 bytes from `start`, moved forward to a character boundary, and the
      // last run takes whatever is left. For example, start 0 with a random value of 15 ends at
      // 35, or at 36 if byte 35 continues a character.
      std::size_t end = CharacterBoundary(paragraph, start + 20 + random() % 40);
      // About one run in three is bold; the others carry a language property.
      xml += (random() % 3 == 0) ? "<w:r><w:rPr><w:b/><w:bCs/></w:rPr>"
                                 : "<w:r><w:rPr><w:lang w:val=\"en-US\"/></w:rPr>";
      xml += "<w:t xml:space=\"preserve\">" + Escaped(paragraph.substr(start, end - start)) +
             "</w:t></w:r>";
      // A proofing mark follows about one run in ten.
      if (random() % 10 == 0) xml += "<w:proofErr w:type=\"spellStart\"/>";
      start = end;
    }
    xml += "</w:p>";
    // A two-cell table follows every 200th paragraph.
    if (++index % 200 == 0)
      xml +=
          "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tr><w:tc><w:p><w:r>"
          "<w:t>555-0100</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>Office</w:t></w:r></w:p>"
          "</w:tc></w:tr></w:tbl>";
  }
  // Section properties close the body, after the last paragraph or table.
  return xml + "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr></w:body></w:document>";
}

// The ODT counterpart writes each paragraph as one text:p, with its pieces cut as in DocumentXml
// and about one piece in three wrapped in a T1 span; it writes no other elements.
std::string ContentXml(const std::vector<std::string>& paragraphs) {
  std::mt19937 random(7);
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.3\">"
      "<office:body><office:text>";
  for (const std::string& paragraph : paragraphs) {
    xml += "<text:p text:style-name=\"P1\">";
    std::size_t start = 0;
    while (start < paragraph.size()) {
      std::size_t end = CharacterBoundary(paragraph, start + 20 + random() % 40);
      std::string piece = Escaped(paragraph.substr(start, end - start));
      xml +=
          random() % 3 == 0 ? "<text:span text:style-name=\"T1\">" + piece + "</text:span>" : piece;
      start = end;
    }
    xml += "</text:p>";
  }
  return xml + "</office:text></office:body></office:document-content>";
}

// One zip member: its path in the package and its bytes.
struct Entry {
  std::string name, data;
};

// Writes the archive into an empty in-memory buffer source. zip_source_keep adds a reference so
// the buffer outlives zip_close, which frees the archive; the buffer is then reopened to read the
// finished bytes out. Throws std::runtime_error if opening or closing fails.
std::string ZipOf(const std::vector<Entry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error("zip_open_from_source");
  zip_source_keep(buffer);
  for (const Entry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
    // The mimetype member is stored uncompressed, as ODF packages require.
    if (entry.name == "mimetype") zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) throw std::runtime_error("zip_close");
  // Seeking to the end and calling tell gives the archive's size, then a seek back to the start
  // lets it be read whole.
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

// A package of about `file_bytes`: the text is grown until the zip reaches that size.
std::string MakeDocx(std::size_t file_bytes) {
  std::size_t text_bytes = file_bytes;  // deflated markup is roughly the size of its text
  for (;;) {
    std::string docx = ZipOf({
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/"
         "package/2006/content-types\"><Default Extension=\"rels\" ContentType=\"application/"
         "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
         "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml."
         "document.main+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://"
         "schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml", DocumentXml(Paragraphs(text_bytes))},
    });
    // Accepts a package of at least 90% of the target, with no upper bound. Otherwise the text is
    // scaled by target over actual size, plus 1024. Example: a target of 30,720 and a 12,000-byte
    // zip give 30,720 × 30,720 / 12,000 + 1024 = 79,667 bytes of text for the next try.
    if (docx.size() >= file_bytes * 9 / 10) return docx;
    text_bytes = text_bytes * file_bytes / docx.size() + 1024;
  }
}

// The same sizing loop as MakeDocx, for a package holding only a mimetype member and content.xml.
std::string MakeOdt(std::size_t file_bytes) {
  std::size_t text_bytes = file_bytes;
  for (;;) {
    std::string odt = ZipOf({
        {"mimetype", "application/vnd.oasis.opendocument.text"},
        {"content.xml", ContentXml(Paragraphs(text_bytes))},
    });
    if (odt.size() >= file_bytes * 9 / 10) return odt;
    text_bytes = text_bytes * file_bytes / odt.size() + 1024;
  }
}

// All four packages are built on the first call, so whichever benchmark runs first pays for them
// outside its timed loop. Indexes 0 and 1 are the small and large .odt, and 2 and 3 the small and
// large .docx.
const std::string& Document(bool docx, bool large) {
  static const std::string documents[4] = {MakeOdt(30 << 10), MakeOdt(5 << 20), MakeDocx(30 << 10),
                                           MakeDocx(5 << 20)};
  return documents[(docx ? 2 : 0) + (large ? 1 : 0)];
}

// Reads with default limits and skips the benchmark with the reader's failure message if a pass
// fails. The text size is taken from the last pass and turned into MB/s by kIsRate.
void ReadPackage(benchmark::State& state, bool docx) {
  const std::string& bytes = Document(docx, state.range(0) != 0);
  std::size_t text_bytes = 0;
  for (auto _ : state) {
    ReadResult result = ReadZipPackage(bytes, ReadLimits{});
    if (!result.ok()) state.SkipWithError(result.failure.c_str());
    text_bytes = result.text.size();
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["file_KB"] = static_cast<double>(bytes.size()) / 1024;
  state.counters["text_MB/s"] = benchmark::Counter(
      static_cast<double>(text_bytes) * static_cast<double>(state.iterations()) / 1e6,
      benchmark::Counter::kIsRate);
}

// The bound: open the zip and inflate the main part into a new buffer, nothing more.
void InflateMainPart(benchmark::State& state, bool docx) {
  const std::string& bytes = Document(docx, state.range(0) != 0);
  const char* part = docx ? "word/document.xml" : "content.xml";
  // Each pass opens the archive afresh from the bytes, takes the part's uncompressed size from
  // zip_stat, inflates the part whole and discards the archive without writing.
  for (auto _ : state) {
    std::string buffer;
    zip_error_t error;
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_stat_t stat;
    zip_stat(archive, part, 0, &stat);
    buffer.resize(stat.size);
    zip_file_t* file = zip_fopen(archive, part, 0);
    zip_fread(file, buffer.data(), buffer.size());
    zip_fclose(file);
    zip_discard(archive);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// The quick XML scan alone over the inflated main part, reporting to no one: the share of
// the reading that is tokenising rather than inflating or taking the text.
void ScanMainPart(benchmark::State& state, bool docx) {
  const std::string& bytes = Document(docx, state.range(0) != 0);
  const char* name = docx ? "word/document.xml" : "content.xml";
  // The part is inflated once, before the loop, so only the scanning is timed.
  zip_error_t error;
  zip_t* archive = zip_open_from_source(
      zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), ZIP_RDONLY, &error);
  zip_stat_t stat;
  zip_stat(archive, name, 0, &stat);
  std::string part(stat.size, '\0');
  zip_file_t* file = zip_fopen(archive, name, 0);
  zip_fread(file, part.data(), part.size());
  zip_fclose(file);
  zip_discard(archive);
  // A handler that drops every event, so the loop times the tokeniser alone.
  struct Ignore : XmlEvents {
    void StartElement(const char*, const char**) override {}
    void EndElement(std::string_view) override {}
    void CharacterData(std::string_view, bool) override {}
    void CdataSection(std::string_view) override {}
    void Markup() override {}
  } ignore;
  for (auto _ : state)
    if (!QuickScanXml(part, ignore)) state.SkipWithError("the quick scan left the part");
  // Bytes are counted against the package size, as in ReadPackage and InflateMainPart, so the MB/s
  // figures line up.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_ReadDocx(benchmark::State& state) {
  ReadPackage(state, true);
}
void BM_InflateDocxMainPart(benchmark::State& state) {
  InflateMainPart(state, true);
}
void BM_ScanDocxMainPart(benchmark::State& state) {
  ScanMainPart(state, true);
}
void BM_ReadOdt(benchmark::State& state) {
  ReadPackage(state, false);
}
void BM_InflateOdtMainPart(benchmark::State& state) {
  InflateMainPart(state, false);
}

// Argument: 0 for the 30 KB document, 1 for the 5 MB one.
BENCHMARK(BM_ReadDocx)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_InflateDocxMainPart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ScanDocxMainPart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReadOdt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_InflateOdtMainPart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

// Expands to the main function, which runs every registered benchmark.
BENCHMARK_MAIN();
