// SPDX-License-Identifier: GPL-3.0-or-later
// Phone-number mode beside digit-count mode on the same texts: the 5 MB business text
// of the extractor benchmark, a 5 MB text of business prose with a telephone number
// every 250 characters, and the prose at 1, 2, 4 and 8 MB to show the time grows
// linearly with the text.
#include <benchmark/benchmark.h>

#include <map>
#include <random>

#include "TextCorpus.h"
#include "finder/NumberFinder.h"

namespace {

using namespace quillomar;

class NoReport : public ErrorReport {
 public:
  void ShowApplicationError(const std::string&, const std::string&, int) override {}
};

const std::string& BusinessText() {
  static const std::string text = bench::MakeBusinessText(5u << 20);
  return text;
}

// Letters with a number in one of the usual GB styles every ~250 bytes, beside dates,
// amounts and order numbers.
std::string MakeProseWithNumbers(std::size_t bytes) {
  static const char* const kSentences[] = {
      "The shipment was agreed with the customer on 31.08.2021 for 1,234.56 GBP. ",
      "Our quarterly report is attached; see pages 12-14 and order No. 44512. ",
      "Please confirm the delivery schedule with the warehouse manager by Tuesday. ",
      "The invoice covers 250 units at 12.50 each, due within thirty days. "};
  static const char* const kNumbers[] = {"020 7946 ####",     "+44 (0)20 7946 ####",
                                         "0044 161 496 ####", "+44 7700 900###",
                                         "(0161) 496 ####",   "020\u00a07946\u00a0####"};
  std::mt19937 random(2026);
  std::string text;
  text.reserve(bytes + 256);
  while (text.size() < bytes) {
    std::size_t next = text.size() + 250;
    while (text.size() < next) text += kSentences[random() % std::size(kSentences)];
    text += "Call ";
    for (const char* c = kNumbers[random() % std::size(kNumbers)]; *c; ++c)
      text += *c == '#' ? static_cast<char>('0' + random() % 10) : *c;
    text += ".\r";
  }
  return text;
}

const std::string& Prose(std::size_t megabytes) {
  static std::map<std::size_t, std::string> texts;
  auto [it, added] = texts.try_emplace(megabytes);
  if (added) it->second = MakeProseWithNumbers(megabytes << 20);
  return it->second;
}

void Find(benchmark::State& state, const std::string& text, MatchMode mode) {
  PhoneLengthModel lengths;
  lengths.SetTickState(5, kTicked);  // 10
  lengths.SetTickState(6, kTicked);  // 11
  NoReport report;
  std::size_t found = 0;
  for (auto _ : state) {
    // A new finder each time: no parse result is remembered from the last pass.
    auto finder = MakeNumberFinder({mode, "GB"}, lengths, report);
    SeenNumbers seen;
    found = finder->FindNumbers(text, seen).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["numbers"] = static_cast<double>(found);
}

void BM_DigitMode_BusinessText(benchmark::State& state) {
  Find(state, BusinessText(), MatchMode::kDigits);
}
void BM_PhoneMode_BusinessText(benchmark::State& state) {
  Find(state, BusinessText(), MatchMode::kPhone);
}
void BM_DigitMode_Prose(benchmark::State& state) {
  Find(state, Prose(static_cast<std::size_t>(state.range(0))), MatchMode::kDigits);
}
void BM_PhoneMode_Prose(benchmark::State& state) {
  Find(state, Prose(static_cast<std::size_t>(state.range(0))), MatchMode::kPhone);
}

BENCHMARK(BM_DigitMode_BusinessText)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PhoneMode_BusinessText)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DigitMode_Prose)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PhoneMode_Prose)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(5)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
