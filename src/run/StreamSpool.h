// SPDX-License-Identifier: GPL-3.0-or-later
// Holds a stream of unknown length while it is counted: the first part in memory, the
// rest in an unlinked temporary file, so a stream larger than its limit is refused
// without ever being held in memory, and one within it is loaded with one exact
// allocation.
#pragma once

#include <cstddef>
#include <string>

namespace quillomar {

class StreamSpool {
 public:
  // Up to `in_memory_limit` bytes stay in memory; beyond that everything goes to the file.
  explicit StreamSpool(std::size_t in_memory_limit);
  ~StreamSpool();
  StreamSpool(const StreamSpool&) = delete;
  StreamSpool& operator=(const StreamSpool&) = delete;

  std::size_t size() const { return size_; }
  // Returns "" or the reason the bytes could not be kept.
  std::string Append(const char* data, std::size_t length);
  // Moves everything kept into `bytes`; returns "" or the reason it could not be read back.
  std::string Take(std::string& bytes);

 private:
  std::string SpillToFile();

  std::size_t in_memory_limit_;
  std::string memory_;
  int fd_ = -1;
  std::size_t size_ = 0;
};

}  // namespace quillomar
