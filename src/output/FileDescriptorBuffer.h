// SPDX-License-Identifier: GPL-3.0-or-later
// A stream buffer that writes to a file descriptor and keeps the errno of the first
// failed write, so every writer reports the same reason for the same failure (a full
// disk is "No space left on device" whatever the format).
#pragma once

#include <streambuf>
#include <vector>

namespace quillomar {

class FileDescriptorBuffer : public std::streambuf {
 public:
  explicit FileDescriptorBuffer(int fd);
  ~FileDescriptorBuffer() override;  // flushes; does not close the descriptor
  FileDescriptorBuffer(const FileDescriptorBuffer&) = delete;
  FileDescriptorBuffer& operator=(const FileDescriptorBuffer&) = delete;

  // The errno of the first failed write, 0 while every write succeeded.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  bool WriteAll(const char* data, std::size_t size);
  bool FlushBuffer();

  int fd_;
  int error_ = 0;
  std::vector<char> buffer_;
};

}  // namespace quillomar
