// SPDX-License-Identifier: GPL-3.0-or-later
// The folder scan on a tree of about 100,000 files and folders, built once in a temporary
// folder: the walk alone, and the walk with the listing of every folder's files.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "doclist/FolderWalk.h"

namespace {

namespace fs = std::filesystem;
using namespace quillomar;

// 20 x 25 x 20 folders (10,520 in all), 9 files in each of the 10,000 deepest: 100,520
// entries, half of the files .doc.
class Tree {
 public:
  Tree()
      : root_(fs::temp_directory_path() / ("quillomar-bench-walk-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    for (int a = 0; a < 20; ++a)
      for (int b = 0; b < 25; ++b)
        for (int c = 0; c < 20; ++c) {
          fs::path folder = root_ / ("Region " + std::to_string(a)) /
                            ("Client " + std::to_string(b)) / ("Year " + std::to_string(2000 + c));
          fs::create_directories(folder);
          for (int f = 0; f < 9; ++f)
            std::ofstream(folder / ("Letter " + std::to_string(f) + (f % 2 ? ".doc" : ".txt")));
        }
  }
  ~Tree() { fs::remove_all(root_); }
  std::string path() const { return root_.string(); }

 private:
  fs::path root_;
};

const Tree& TheTree() {
  static const Tree tree;
  return tree;
}

class NoReport : public ErrorReport {
 public:
  void ShowApplicationError(const std::string&, const std::string&, int) override {}
};

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_GetSubDirectories2016(benchmark::State& state) {
  const std::string root = TheTree().path();
  NoReport report;
  std::size_t folders = 0, yields = 0;
  for (auto _ : state) {
    std::vector<std::string> list{root + "/"};
    GetSubDirectories2016(list, true, report, [&] { ++yields; });
    folders = list.size();
  }
  state.counters["folders"] = static_cast<double>(folders);
  state.counters["yields/run"] =
      static_cast<double>(yields) / static_cast<double>(state.iterations());
  state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentKilobytes()) / 1024.0;
}
BENCHMARK(BM_GetSubDirectories2016)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ScanFolderForDocuments(benchmark::State& state) {
  const std::string root = TheTree().path();
  NoReport report;
  std::size_t documents = 0;
  for (auto _ : state) documents = ScanFolderForDocuments(root, "doc", report).size();
  state.counters["documents"] = static_cast<double>(documents);
  state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentKilobytes()) / 1024.0;
}
BENCHMARK(BM_ScanFolderForDocuments)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
