// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/StreamSpool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace quillomar {
namespace {

// An unlinked file in the temporary folder (TMPDIR), gone with its last descriptor.
// Returns -1 with errno set when neither kind of file can be made.
int OpenUnlinkedFile() {
  std::error_code code;
  std::filesystem::path folder = std::filesystem::temp_directory_path(code);
  if (code) folder = "/tmp";
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // File systems without O_TMPFILE: a named file, unlinked at once.
  std::string name = (folder / "quillomar-stdin-XXXXXX").string();
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  ::unlink(name.c_str());
  return fd;
}

std::string CannotKeep(int error) {
  return std::string("cannot keep standard input in a temporary file (") + std::strerror(error) +
         ")";
}

}  // namespace

StreamSpool::StreamSpool(std::size_t in_memory_limit) : in_memory_limit_(in_memory_limit) {}

StreamSpool::~StreamSpool() {
  if (fd_ >= 0) ::close(fd_);
}

std::string StreamSpool::SpillToFile() {
  fd_ = OpenUnlinkedFile();
  if (fd_ < 0) return CannotKeep(errno);
  std::string held;
  held.swap(memory_);  // memory is given back once it is in the file
  size_ = 0;
  return Append(held.data(), held.size());
}

std::string StreamSpool::Append(const char* data, std::size_t length) {
  if (fd_ < 0 && memory_.size() + length <= in_memory_limit_) {
    memory_.append(data, length);
    size_ += length;
    return {};
  }
  if (fd_ < 0) {
    if (std::string error = SpillToFile(); !error.empty()) return error;
  }
  while (length > 0) {
    ssize_t wrote = ::write(fd_, data, length);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return CannotKeep(errno);
    data += wrote;
    length -= static_cast<std::size_t>(wrote);
    size_ += static_cast<std::size_t>(wrote);
  }
  return {};
}

std::string StreamSpool::Take(std::string& bytes) {
  if (fd_ < 0) {
    bytes = std::move(memory_);
    memory_.clear();
    size_ = 0;
    return {};
  }
  bytes.resize(size_);
  std::size_t done = 0;
  while (done < size_) {
    ssize_t got = ::pread(fd_, bytes.data() + done, size_ - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      const int error = got < 0 ? errno : EIO;
      bytes.clear();
      bytes.shrink_to_fit();
      return CannotKeep(error);
    }
    done += static_cast<std::size_t>(got);
  }
  return {};
}

}  // namespace quillomar
