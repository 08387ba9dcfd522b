// SPDX-License-Identifier: GPL-3.0-or-later
// Plain-text reading speed (detection, decoding, line ends) on a 30 KB and a 5 MB text,
// beside a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include "TextCorpus.h"
#include "readers/DocumentReader.h"

namespace {

void BM_ReadPlainText(benchmark::State& state) {
  const std::string text = quillomar::bench::MakeBusinessText(state.range(0));
  std::string with_line_feeds = text;
  for (char& c : with_line_feeds)
    if (c == '\r') c = '\n';
  for (auto _ : state) {
    auto result = quillomar::ReadDocumentBytes(with_line_feeds);
    benchmark::DoNotOptimize(result.text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));  // documents
}
BENCHMARK(BM_ReadPlainText)->Arg(30 << 10)->Arg(5 << 20)->Unit(benchmark::kMicrosecond);

void BM_CopyBound(benchmark::State& state) {
  const std::string text = quillomar::bench::MakeBusinessText(state.range(0));
  for (auto _ : state) {
    std::string copy = text;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CopyBound)->Arg(30 << 10)->Arg(5 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
