// SPDX-License-Identifier: GPL-3.0-or-later
// Extractor throughput on a 50 MB business text, beside the bound of one plain pass
// over the same bytes (counting spaces).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "TextCorpus.h"
#include "finder/Phone.h"

namespace {

using namespace quillomar;

const std::string& Text() {
  static const std::string text = bench::MakeBusinessText(50u << 20);
  return text;
}

class NoReport : public ErrorReport {
 public:
  void ShowApplicationError(const std::string&, const std::string&, int) override {}
};

void BM_ExtractPhoneToArray(benchmark::State& state) {
  PhoneLengthModel lengths;
  lengths.SetTickState(2, kTicked);  // 7
  lengths.SetTickState(5, kTicked);  // 10
  lengths.SetTickState(6, kTicked);  // 11
  NoReport report;
  Phone phone(lengths, report);
  std::size_t found = 0;
  for (auto _ : state) {
    SeenNumbers seen;
    found = phone.ExtractPhoneToArray(Text(), seen).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
  state.counters["numbers"] = static_cast<double>(found);
}
BENCHMARK(BM_ExtractPhoneToArray)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: one pass that only counts spaces.
void BM_CountSpacesBound(benchmark::State& state) {
  for (auto _ : state) {
    auto spaces = std::count(Text().begin(), Text().end(), ' ');
    benchmark::DoNotOptimize(spaces);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(BM_CountSpacesBound)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
