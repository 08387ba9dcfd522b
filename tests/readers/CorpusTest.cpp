// Every document of the shared real-world corpus is read or refused with a one-line
// reason, without a crash or a hang. The refusals are kept in corpus-expectations.tsv so
// that a change in what the readers refuse shows up; QUILLOMAR_UPDATE_CORPUS=1 rewrites it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "readers/DocumentReader.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(QUILLOMAR_SHARED_CORPUS) / "realworld";
const fs::path kExpectations =
    fs::path(QUILLOMAR_FIXTURES).parent_path() / "readers" / "corpus-expectations.tsv";
// A hang detector, not a speed test: generous enough for sanitizer builds.
constexpr auto kTimeLimit = std::chrono::seconds(10);

using Refusals = std::map<std::string, std::string>;  // file name -> reason

Refusals LoadExpectations() {
  Refusals refusals;
  std::ifstream in(kExpectations);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    refusals[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return refusals;
}

void SaveExpectations(const Refusals& refusals) {
  std::ofstream out(kExpectations, std::ios::binary | std::ios::trunc);
  out << "# Documents of the shared corpus the readers refuse, and why (file TAB reason).\n"
         "# Regenerate: QUILLOMAR_UPDATE_CORPUS=1 test_readers --gtest_filter='Corpus*'\n";
  for (const auto& [name, reason] : refusals) out << name << '\t' << reason << '\n';
}

TEST(Corpus, EveryDocumentIsReadOrRefusedWithAReasonInBoundedTime) {
  if (!fs::is_directory(kCorpus)) GTEST_SKIP() << kCorpus << " is not there";
  std::map<std::string, fs::path> documents;
  for (const auto& entry : fs::directory_iterator(kCorpus))
    if (entry.is_regular_file()) documents[entry.path().filename().string()] = entry.path();
  ASSERT_FALSE(documents.empty());

  Refusals refusals;
  for (const auto& [name, path] : documents) {
    auto start = std::chrono::steady_clock::now();
    ReadResult result = ReadDocumentFile(path);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, kTimeLimit) << name << " took " << std::chrono::duration<double>(took).count()
                                << " s";
    if (result.ok()) continue;
    EXPECT_FALSE(result.failure.empty()) << name;
    EXPECT_EQ(result.failure.find_first_of("\r\n"), std::string::npos)
        << name << ": the reason must be one line";
    refusals[name] = result.failure;
  }

  const char* update = std::getenv("QUILLOMAR_UPDATE_CORPUS");
  if (update && std::string(update) == "1") {
    SaveExpectations(refusals);
    GTEST_SKIP() << "rewrote " << kExpectations << " (" << refusals.size() << " refusals)";
  }
  Refusals expected = LoadExpectations();
  for (const auto& [name, reason] : refusals) {
    auto found = expected.find(name);
    if (found == expected.end())
      ADD_FAILURE() << name << " is now refused: " << reason;
    else
      EXPECT_EQ(reason, found->second) << name << " is refused for another reason";
  }
  for (const auto& [name, reason] : expected)
    if (!refusals.count(name) && documents.count(name))
      ADD_FAILURE() << name << " is now read (it was refused: " << reason << ")";
}

}  // namespace
}  // namespace quillomar
