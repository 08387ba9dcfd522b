// SPDX-License-Identifier: GPL-3.0-or-later
// Word binary reader throughput on generated Word 97-2003 documents: a typical 30 KB letter
// and a large 5 MB report. The documents are built in memory the way Word lays them out
// (a business text in pieces of 8-bit and 16-bit characters, with hyperlink fields and
// table cells), so the figures need no word processor. Reports input MB/s, documents/s
// and the MB/s of text delivered; Word 6/95 Far East and Western documents side by side.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/readers/word/WordDocumentWriter.h"
#include "TextCorpus.h"
#include "readers/FormatReaders.h"

namespace {

using namespace quillomar;

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = utf8[i];
    int length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    char32_t code_point = length == 1 ? c : c & (0xFF >> (length + 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      code_point = (code_point << 6) | (utf8[i + k] & 0x3F);
    out += static_cast<char16_t>(code_point);  // the corpus stays in the basic plane
    i += length;
  }
  return out;
}

// Word stores a stretch as 8-bit when every character has a one-byte form.
bool FitsEightBits(const std::u16string& text) {
  for (char16_t c : text)
    if (c > 0xFF || (c >= 0x80 && c < 0xA0)) return false;
  return true;
}

// Business text with a hyperlink field around some numbers and table cells at some tabs,
// cut into pieces of about 2000 characters.
std::string MakeDoc(std::size_t bytes) {
  std::u16string text = Utf16(bench::MakeBusinessText(bytes / 2));
  std::u16string marked;
  marked.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'(' && i % 3 == 0) {
      marked += u"\x13 HYPERLINK \"tel:5551234567\" \x14(";
      continue;
    }
    if (c == u')' && i % 3 == 1) {
      marked += u")\x15";
      continue;
    }
    marked += c == u'\t' && i % 2 ? u'\x07' : c;
  }
  testing::WordTestDocument doc;
  for (std::size_t at = 0; at < marked.size(); at += 2000) {
    std::u16string stretch = marked.substr(at, 2000);
    if (FitsEightBits(stretch)) {
      doc.pieces.push_back(testing::Piece8(std::string(stretch.begin(), stretch.end())));
    } else {
      doc.pieces.push_back(testing::Piece16(stretch));
    }
  }
  return doc.Build();
}

void ReadDoc(benchmark::State& state, std::size_t bytes) {
  const std::string doc = MakeDoc(bytes);
  std::size_t text_bytes = 0;
  for (auto _ : state) {
    ReadResult result = ReadCompoundFile(doc, {});
    text_bytes = result.text.size();
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["doc_KB"] = static_cast<double>(doc.size()) / 1024;
  state.counters["text_MB/s"] = benchmark::Counter(
      static_cast<double>(text_bytes) * static_cast<double>(state.iterations()) / 1e6,
      benchmark::Counter::kIsRate);
}

void BM_ReadDoc30KB(benchmark::State& state) {
  ReadDoc(state, 25u << 10);
}
void BM_ReadDoc5MB(benchmark::State& state) {
  ReadDoc(state, 5u << 20);
}

// Word 6/95: the same short lines in a Japanese (Shift-JIS, decoded between control
// characters) and a Western document.
std::string MakeWord6(const std::string& line, std::uint8_t character_set, std::uint16_t lid) {
  std::string text;
  while (text.size() < (2u << 20)) text += line;
  testing::WordTestDocument doc;
  doc.word6 = true;
  doc.pieces = {testing::Piece8(text)};
  doc.font_character_sets = {character_set};
  doc.lid = lid;
  return doc.Build();
}

void ReadWord6(benchmark::State& state, const std::string& doc) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadCompoundFile(doc, {}));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
void BM_ReadWord6FarEast2MB(benchmark::State& state) {
  static const std::string doc = MakeWord6("\x93\x64\x98\x62 03-1234-5678\r", 128, 0x0411);
  ReadWord6(state, doc);
}
void BM_ReadWord6Western2MB(benchmark::State& state) {
  static const std::string doc = MakeWord6("Tel. 03-1234-5678\r", 0, 0x0409);
  ReadWord6(state, doc);
}

BENCHMARK(BM_ReadDoc30KB)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_ReadDoc5MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadWord6FarEast2MB)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReadWord6Western2MB)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
