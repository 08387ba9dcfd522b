// Every PDF document, web page and web archive of the shared corpus (pdf-html) is read or
// refused with a one-line reason, without a crash or a hang. The refusals are kept in
// pdf-html-corpus-expectations.tsv; QUILLOMAR_UPDATE_CORPUS=1 rewrites it.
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

const fs::path kCorpus = fs::path(QUILLOMAR_SHARED_CORPUS) / "pdf-html";
const fs::path kExpectations =
    fs::path(QUILLOMAR_FIXTURES).parent_path() / "readers" / "pdf-html-corpus-expectations.tsv";
// A hang detector, not a speed test: generous enough for sanitizer builds.
constexpr auto kTimeLimit = std::chrono::seconds(10);

using Refusals = std::map<std::string, std::string>;  // file name -> reason

Refusals LoadRefusals() {
  Refusals refusals;
  std::ifstream in(kExpectations);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    refusals[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return refusals;
}

void SaveRefusals(const Refusals& refusals) {
  std::ofstream out(kExpectations, std::ios::binary | std::ios::trunc);
  out << "# PDF documents and web pages of the shared corpus the readers refuse, and why.\n"
         "# Regenerate: QUILLOMAR_UPDATE_CORPUS=1 test_readers --gtest_filter='PdfHtmlCorpus*'\n";
  for (const auto& [name, reason] : refusals) out << name << '\t' << reason << '\n';
}

TEST(PdfHtmlCorpus, EveryDocumentIsReadOrRefusedWithAReasonInBoundedTime) {
  if (!fs::is_directory(kCorpus)) GTEST_SKIP() << kCorpus << " is not there";
  Refusals refusals;
  std::size_t documents = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "MANIFEST.tsv") continue;
    ++documents;
    auto start = std::chrono::steady_clock::now();
    ReadResult result = ReadDocumentFile(entry.path());
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, kTimeLimit) << name;
    if (result.ok()) continue;
    EXPECT_EQ(result.failure.find_first_of("\r\n"), std::string::npos) << name;
    refusals[name] = result.failure;
  }
  ASSERT_GT(documents, 0u);

  const char* update = std::getenv("QUILLOMAR_UPDATE_CORPUS");
  if (update && std::string(update) == "1") {
    SaveRefusals(refusals);
    GTEST_SKIP() << "rewrote " << kExpectations;
  }
  EXPECT_EQ(refusals, LoadRefusals());
}

}  // namespace
}  // namespace quillomar
