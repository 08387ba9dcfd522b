// SPDX-License-Identifier: GPL-3.0-or-later
// RTF reader throughput on generated documents shaped like a word processor's output
// (font, colour and style tables, formatted runs, Unicode escapes, a table, a picture):
// a typical 30 KB letter and a large 5 MB report. Reports input MB/s, documents/s and the
// MB/s of text delivered.
#include <benchmark/benchmark.h>

#include <string>

#include "TextCorpus.h"
#include "readers/FormatReaders.h"

namespace {

using namespace quillomar;

// The fixed preamble holds the font, colour and style tables, the document info and a page header;
// it opens a group that MakeRtf closes at the very end.
const char kHeader[] =
    "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0\\stshfdbch31505"
    "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New "
    "Roman;}{\\f1\\fbidi \\fswiss\\fcharset0\\fprq2 Arial;}{\\f2\\fswiss\\fcharset238\\fprq2 Arial "
    "CE;}}{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"
    "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright"
    "\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af31507\\afs22 \\ltrch\\fcs0 \\f31506\\fs22\\lang1033 "
    "\\snext0 \\sqformat \\spriority0 Normal;}}"
    "{\\info{\\title Report}{\\author Quillomar}}{\\*\\generator Quillomar bench;}"
    "{\\header \\pard\\plain Page header 555-0000\\par}\n";

// Appends UTF-8 `word` with its non-ASCII characters as \uN? escapes.
void AppendEscaped(std::string& rtf, const std::string& word) {
  for (std::size_t i = 0; i < word.size();) {
    unsigned char c = word[i];
    if (c < 0x80) {
      rtf += c;
      ++i;
      continue;
    }
    int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    char32_t code_point = c & (0xFF >> (length + 1));
    // The bound stops early on a sequence that is cut off at the end of the word.
    for (int k = 1; k < length && i + k < word.size(); ++k)
      code_point = (code_point << 6) | (word[i + k] & 0x3F);
    rtf += "\\u" + std::to_string(static_cast<int>(code_point)) + "?";
    i += length;
  }
}

std::string MakeRtf(std::size_t bytes) {
  // Only two-thirds of the target is generated as text, because the markup added around each word
  // brings the size up toward `bytes`.
  std::string text = bench::MakeBusinessText(bytes * 2 / 3);
  std::string rtf = kHeader;
  rtf.reserve(bytes + bytes / 4);
  rtf += "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\widctlpar\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 ";
  std::size_t run = 0, paragraph = 0;
  std::string word;
  for (char c : text) {
    // The corpus has no braces or backslashes, so each word goes in unescaped apart from its
    // non-ASCII characters.
    if (c != ' ' && c != '\r' && c != '\t') {
      word += c;
      continue;
    }
    // Each word is its own group, with an \insrsid that cycles through 1000 to 1006. A space or
    // tab keeps the paragraph open, and a CR closes it with \par.
    rtf +=
        "{\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 \\insrsid" + std::to_string(1000 + run % 7) + " ";
    AppendEscaped(rtf, word);
    rtf += c == '\t' ? "\\tab }" : c == ' ' ? " }" : "}\n\\par ";
    word.clear();
    ++run;
    // A two-cell table row and a picture group follow every 40th paragraph.
    if (c == '\r' && ++paragraph % 40 == 0)
      rtf +=
          "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Office\\cell 555-0100\\cell\\row\\pard "
          "{\\*\\shppict{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a0000000d494844}}\n";
  }
  rtf += "\\par }";
  return rtf;
}

// Uses default limits. The text size is taken from the last pass, and kIsRate divides the counter
// by the elapsed time to give MB/s.
void ReadRtfBenchmark(benchmark::State& state, const std::string& rtf) {
  ReadLimits limits;
  std::size_t text_bytes = 0;
  for (auto _ : state) {
    ReadResult result = ReadRtf(rtf, limits);
    text_bytes = result.text.size();
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * rtf.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));  // documents
  state.counters["text_MB/s"] = benchmark::Counter(
      static_cast<double>(text_bytes) * static_cast<double>(state.iterations()) / 1e6,
      benchmark::Counter::kIsRate);
}

// Static, so the document is built once, before the first timed loop.
void BM_ReadRtf_Typical30KB(benchmark::State& state) {
  static const std::string rtf = MakeRtf(30u << 10);
  ReadRtfBenchmark(state, rtf);
}
BENCHMARK(BM_ReadRtf_Typical30KB)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ReadRtf_Large5MB(benchmark::State& state) {
  static const std::string rtf = MakeRtf(5u << 20);
  ReadRtfBenchmark(state, rtf);
}
BENCHMARK(BM_ReadRtf_Large5MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
