// SPDX-License-Identifier: GPL-3.0-or-later
// Old documents: Word for Windows 2.0 files (contiguous and fast-saved) and Write files
// (through libwps) of generated business text, 30 KB and 2 MB; and what detection of the
// old word processors adds to every binary file of unknown format (1 MB of noise), which
// now asks libwps and libmwaw before it is refused.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "../tests/readers/legacy/WriteDocumentWriter.h"
#include "../tests/readers/word/Word2DocumentWriter.h"
#include "TextCorpus.h"
#include "readers/DocumentReader.h"
#include "readers/FormatDetection.h"

namespace {

using namespace quillomar;

// Business text with Word's CR LF paragraph ends in place of LF.
std::string WindowsText(std::size_t bytes) {
  std::string text;
  for (char c : bench::MakeBusinessText(bytes)) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

void ReadAndReport(benchmark::State& state, const std::string& document) {
  std::size_t text_bytes = 0;
  for (auto _ : state) {
    ReadResult result = ReadDocumentBytes(document);
    if (!result.ok()) state.SkipWithError(result.failure.c_str());
    text_bytes = result.text.size();
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
  state.counters["doc_KB"] = static_cast<double>(document.size()) / 1024;
  state.counters["text_KB"] = static_cast<double>(text_bytes) / 1024;
}

void BM_ReadWord2(benchmark::State& state) {
  testing::Word2TestDocument doc;
  doc.main = WindowsText(static_cast<std::size_t>(state.range(0)) << 10);
  doc.pieces = static_cast<std::size_t>(state.range(1));
  ReadAndReport(state, doc.Build());
}

void BM_ReadWrite(benchmark::State& state) {
  ReadAndReport(state, testing::WriteTestDocument(
                           WindowsText(static_cast<std::size_t>(state.range(0)) << 10)));
}

void BM_DetectUnknownBinary1MB(benchmark::State& state) {
  std::string noise(1 << 20, '\0');
  std::mt19937 random(20261213);
  for (char& c : noise) c = static_cast<char>(random() & 0xFF);
  for (auto _ : state) benchmark::DoNotOptimize(DetectFormat(noise));
}

// {KB of text, pieces (0: contiguous)}
BENCHMARK(BM_ReadWord2)
    ->Args({30, 0})
    ->Args({30, 16})
    ->Args({2048, 0})
    ->Args({2048, 64})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadWrite)->Arg(30)->Arg(2048)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetectUnknownBinary1MB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
