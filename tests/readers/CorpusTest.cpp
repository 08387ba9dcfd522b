// SPDX-License-Identifier: GPL-3.0-or-later
// Every document of a shared corpus folder is read or refused with a one-line reason,
// without a crash or a hang, and the text read is pinned byte for byte:
//   corpus-texts/<folder>/<document name>.txt   the text of each document read
//   corpus-expectations.tsv                     the documents refused, and why
// A change in any reader's text of any document fails here. QUILLOMAR_UPDATE_CORPUS=1
// rewrites both; a changed pinned text is a change to review like code. Read with every
// part, each document's text begins with its pinned main text, and the same documents
// are refused for the same reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "SharedCorpus.h"
#include "readers/DocumentReader.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

const fs::path kReadersTests = fs::path(QUILLOMAR_FIXTURES).parent_path() / "readers";
// A hang detector, not a speed test: generous enough for sanitizer builds.
constexpr auto kTimeLimit = std::chrono::seconds(60);

// One folder of the shared corpus, with where its expectations are kept.
struct CorpusFolder {
  std::string name;           // folder under the shared corpus
  std::string refusals_file;  // beside this test, file TAB reason
  fs::path Documents() const { return testing::SharedCorpus() / name; }
  fs::path Refusals() const { return kReadersTests / refusals_file; }
  fs::path Texts() const { return kReadersTests / "corpus-texts" / name; }
};

void PrintTo(const CorpusFolder& folder, std::ostream* out) {
  *out << folder.name;
}

using Refusals = std::map<std::string, std::string>;  // file name -> reason

bool Updating() {
  const char* update = std::getenv("QUILLOMAR_UPDATE_CORPUS");
  return update && std::string(update) == "1";
}

std::string TextFileName(const std::string& document) {
  return document + ".txt";
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.flush()) << "cannot write " << path;
}

Refusals LoadRefusals(const fs::path& file) {
  Refusals refusals;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    refusals[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return refusals;
}

void SaveRefusals(const fs::path& file, const Refusals& refusals) {
  std::ostringstream out;
  out << "# Documents of the shared corpus the readers refuse, and why (file TAB reason).\n"
         "# Regenerate: QUILLOMAR_UPDATE_CORPUS=1 test_readers --gtest_filter='*Corpus*'\n";
  for (const auto& [name, reason] : refusals) out << name << '\t' << reason << '\n';
  WriteBytes(file, out.str());
}

// Where two texts first differ, with a little of each side around it (escaped, since the
// texts hold CRs and control characters).
std::string DescribeDifference(const std::string& expected, const std::string& actual) {
  auto [mismatch, unused] =
      std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const std::size_t at = static_cast<std::size_t>(mismatch - expected.begin());
  auto around = [at](const std::string& text) {
    std::size_t from = at < 30 ? 0 : at - 30;
    std::string shown;
    for (unsigned char c : text.substr(from, 70)) {
      if (c == '\r')
        shown += "\\r";
      else if (c == '\n')
        shown += "\\n";
      else if (c < 0x20)
        shown += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
      else
        shown += static_cast<char>(c);
    }
    return shown;
  };
  std::ostringstream out;
  out << "pinned " << expected.size() << " bytes, read " << actual.size()
      << " bytes; first difference at byte " << at << "\n  pinned: " << around(expected)
      << "\n  read:   " << around(actual);
  return out.str();
}

std::map<std::string, fs::path> ListDocuments(const fs::path& folder) {
  std::map<std::string, fs::path> documents;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) documents[entry.path().filename().string()] = entry.path();
  return documents;
}

class Corpus : public ::testing::TestWithParam<CorpusFolder> {};

TEST_P(Corpus, EveryDocumentIsReadAsPinnedOrRefusedWithAReasonInBoundedTime) {
  const CorpusFolder& folder = GetParam();
  QUILLOMAR_NEEDS_CORPUS(folder.Documents());
  const std::map<std::string, fs::path> documents = ListDocuments(folder.Documents());
  ASSERT_FALSE(documents.empty());
  const bool updating = Updating();
  if (updating) fs::create_directories(folder.Texts());
  ASSERT_TRUE(fs::is_directory(folder.Texts())) << "no pinned texts in " << folder.Texts();

  Refusals refusals;
  std::set<std::string> pinned_names;
  for (const auto& [name, path] : documents) {
    auto start = std::chrono::steady_clock::now();
    ReadResult result = ReadDocumentFile(path);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, kTimeLimit) << name << " took " << std::chrono::duration<double>(took).count()
                                << " s";
    if (!result.ok()) {
      EXPECT_EQ(result.failure.find_first_of("\r\n"), std::string::npos)
          << name << ": the reason must be one line";
      EXPECT_TRUE(result.text.empty()) << name << ": a refused document has no text";
      refusals[name] = result.failure;
      continue;
    }
    const fs::path pinned = folder.Texts() / TextFileName(name);
    pinned_names.insert(TextFileName(name));
    if (updating) {
      WriteBytes(pinned, result.text);
    } else if (!fs::exists(pinned)) {
      ADD_FAILURE() << name << " is read but has no pinned text " << pinned;
    } else {
      std::string expected = ReadBytes(pinned);
      if (expected != result.text)
        ADD_FAILURE() << name << ": the text read differs from " << pinned << "\n"
                      << DescribeDifference(expected, result.text);
    }
  }

  for (const auto& entry : fs::directory_iterator(folder.Texts())) {
    std::string file = entry.path().filename().string();
    if (pinned_names.count(file)) continue;
    if (updating)
      fs::remove(entry.path());
    else
      ADD_FAILURE() << file << " is pinned but its document is refused or gone";
  }

  if (updating) {
    SaveRefusals(folder.Refusals(), refusals);
    GTEST_SKIP() << "rewrote " << pinned_names.size() << " texts in " << folder.Texts() << " and "
                 << refusals.size() << " refusals in " << folder.Refusals();
  }
  Refusals expected = LoadRefusals(folder.Refusals());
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

TEST_P(Corpus, EveryPartBeginsWithThePinnedMainTextInBoundedTime) {
  const CorpusFolder& folder = GetParam();
  QUILLOMAR_NEEDS_CORPUS(folder.Documents());
  if (Updating()) GTEST_SKIP() << "the main texts are being rewritten";
  const Refusals expected_refusals = LoadRefusals(folder.Refusals());
  ReadLimits every_part;
  every_part.parts = DocumentParts::kAll;
  for (const auto& [name, path] : ListDocuments(folder.Documents())) {
    auto start = std::chrono::steady_clock::now();
    ReadResult result = ReadDocumentFile(path, every_part);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, kTimeLimit) << name << " took " << std::chrono::duration<double>(took).count()
                                << " s";
    auto refusal = expected_refusals.find(name);
    if (refusal != expected_refusals.end()) {
      EXPECT_EQ(result.failure, refusal->second) << name << " is refused for another reason";
      continue;
    }
    if (!result.ok()) {
      ADD_FAILURE() << name << " is refused with every part: " << result.failure;
      continue;
    }
    const fs::path pinned = folder.Texts() / TextFileName(name);
    if (!fs::exists(pinned)) continue;  // reported by the main-text test
    const std::string main_text = ReadBytes(pinned);
    if (!result.text.starts_with(main_text))
      ADD_FAILURE() << name << ": the text of every part does not begin with the main text\n"
                    << DescribeDifference(main_text, result.text.substr(0, main_text.size()));
  }
}

// Another folder of the shared corpus joins with its own refusals file; its texts go to
// corpus-texts/<folder>.
INSTANTIATE_TEST_SUITE_P(
    Shared, Corpus,
    ::testing::Values(CorpusFolder{"realworld", "corpus-expectations.tsv"},
                      CorpusFolder{"pdf-html", "pdf-html-corpus-expectations.tsv"},
                      CorpusFolder{"legacy", "legacy-corpus-expectations.tsv"}),
    [](const auto& info) {
      std::string name = info.param.name;  // test names take no '-'
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

}  // namespace
}  // namespace quillomar
