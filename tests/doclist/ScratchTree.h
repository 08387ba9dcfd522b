// SPDX-License-Identifier: GPL-3.0-or-later
// A scratch folder tree for the document list tests, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quillomar::testing {

class ScratchTree {
 public:
  ScratchTree() {
    root_ = std::filesystem::temp_directory_path() /
            ("quillomar-doclist-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~ScratchTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // Creates the file (and its folders) with `bytes`; returns its path.
  std::string File(const std::string& relative, const std::string& bytes = "text") const {
    std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::string Folder(const std::string& relative) const {
    std::filesystem::create_directories(root_ / relative);
    return (root_ / relative).string();
  }
  std::string Path(const std::string& relative = "") const {
    return relative.empty() ? root_.string() : (root_ / relative).string();
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
};

}  // namespace quillomar::testing
