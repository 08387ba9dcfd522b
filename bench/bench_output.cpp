// SPDX-License-Identifier: GPL-3.0-or-later
// The four outputs of a results list of 100,000 rows, with and without a second column.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "output/AlignedTextWriter.h"
#include "output/ClipboardCopy.h"
#include "output/CommaDelimitedWriter.h"
#include "output/WorkbookWriter.h"

namespace {

using namespace quillomar;

// Builds `rows` rows with a number in the first column that repeats every 9000 rows, so row 9000
// repeats row 0's "+1-212-555-1000". With `with_source`, a second column cycles through 500
// document paths.
ListModel MakeList(std::size_t rows, bool with_source) {
  ListModel list;
  list.column_headers = {"Results"};
  if (with_source) list.column_headers.push_back("Document");
  for (std::size_t i = 0; i < rows; ++i) {
    ListRow row{"+1-212-555-" + std::to_string(1000 + i % 9000), {}, true};
    if (with_source)
      row.sub_items.push_back("/srv/documents/client " + std::to_string(i % 500) + "/letter.docx");
    list.rows.push_back(std::move(row));
  }
  return list;
}

// Both lists are built on the first call and kept for the life of the process, so building them
// stays outside every timed loop.
const ListModel& List(bool with_source) {
  static const ListModel one = MakeList(100000, false), two = MakeList(100000, true);
  return with_source ? two : one;
}

// Accepts every error report and drops it, so the writers can report a problem without anything
// being shown.
class NoReport : public ErrorReport {
 public:
  void ShowApplicationError(const std::string&, const std::string&, int) override {}
};

// The process id in the name keeps runs that happen at the same time from writing to the same
// temporary file.
std::string TargetFile() {
  return (std::filesystem::temp_directory_path() /
          ("quillomar-bench-" + std::to_string(::getpid()) + ".txt"))
      .string();
}

// Argument 0 selects the one-column list and 1 the two-column list. The bytes-processed figure
// assumes every pass writes a file the size of the one left by the last pass, and that file is
// removed afterwards.
void BM_SaveListviewProperlySpaced(benchmark::State& state) {
  const ListModel& list = List(state.range(0) != 0);
  NoReport report;
  std::string target = TargetFile();
  for (auto _ : state) SaveListviewProperlySpaced(list, target, report);
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * std::filesystem::file_size(target)));
  std::filesystem::remove(target);
}
BENCHMARK(BM_SaveListviewProperlySpaced)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveListviewAsCommaDelimToFile(benchmark::State& state) {
  const ListModel& list = List(state.range(0) != 0);
  NoReport report;
  std::string target = TargetFile();
  // The callback accepts every string it is passed.
  for (auto _ : state)
    SaveListviewAsCommaDelimToFile(list, target, report, [](const std::string&) { return true; });
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * std::filesystem::file_size(target)));
  std::filesystem::remove(target);
}
BENCHMARK(BM_SaveListviewAsCommaDelimToFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveListviewAsWorkbook(benchmark::State& state) {
  const ListModel& list = List(state.range(0) != 0);
  NoReport report;
  std::string target = TargetFile();
  for (auto _ : state) SaveListviewAsWorkbook(list, target, report);
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * std::filesystem::file_size(target)));
  std::filesystem::remove(target);
}
BENCHMARK(BM_SaveListviewAsWorkbook)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Renders in memory, with no file; the byte count is that of the last render, multiplied by the
// number of iterations.
void BM_RenderListviewForClipboard(benchmark::State& state) {
  const ListModel& list = List(state.range(0) != 0);
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = RenderListviewForClipboard(list)->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RenderListviewForClipboard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
