// SPDX-License-Identifier: GPL-3.0-or-later
// The pinned outcome of reading a regression input NAME: NAME.expected.txt holds the text
// read (LF line ends, as the other fixtures keep it), or NAME.refused.txt the one-line
// reason it is refused.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "readers/DocumentReader.h"
#include "readers/ReadResult.h"

namespace quillomar::testing {

inline bool IsPinnedOutcomeFile(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  auto ends_with = [&](const std::string& end) {
    return name.size() >= end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  return ends_with(".expected.txt") || ends_with(".refused.txt");
}

// "text:\n<text>" or "refused: <reason>" as pinned for `input`; "missing" when neither
// file is there.
inline std::string PinnedOutcome(const std::filesystem::path& input) {
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
  };
  std::filesystem::path text = input.string() + ".expected.txt";
  std::filesystem::path refused = input.string() + ".refused.txt";
  if (std::filesystem::exists(text)) return "text:\n" + read(text);
  if (std::filesystem::exists(refused)) {
    std::string reason = read(refused);
    while (!reason.empty() && reason.back() == '\n') reason.pop_back();
    return "refused: " + reason;
  }
  return "missing";
}

// The same form for what was read.
inline std::string OutcomeOf(const ReadResult& result) {
  if (!result.ok()) return "refused: " + result.failure;
  std::string text = result.text;
  std::replace(text.begin(), text.end(), '\r', '\n');
  return "text:\n" + text;
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

// Reads every input of `folder` and checks it against its pinned outcome; returns how
// many inputs there were, so a test sees a folder that lost some.
inline int ExpectPinnedOutcomes(const std::filesystem::path& folder) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (IsPinnedOutcomeFile(entry.path())) continue;
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(OutcomeOf(ReadDocumentBytes(FileBytes(entry.path()))), PinnedOutcome(entry.path()));
    ++checked;
  }
  return checked;
}

}  // namespace quillomar::testing
