// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the output tests: the worked-example list, a scratch folder and file
// reading.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "output/ListModel.h"

namespace quillomar::testing {

// Two columns "Results" and "Document" with three checked rows.
inline ListModel ExampleList() {
  ListModel list;
  list.column_headers = {"Results", "Document"};
  list.rows = {{"555-0100", {"a.doc"}, true},
               {"555-0123", {"report2.doc"}, true},
               {"(555) 555-0199", {"b.doc"}, true}};
  return list;
}

inline ListModel ExampleResults() {
  return ListModel::Results({"555-0100", "555-0123", "(555) 555-0199"});
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("quillomar-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::size_t EntryCount() const {
    std::size_t n = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(path_)) ++n;
    return n;
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

}  // namespace quillomar::testing
