// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/DocumentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "run/StreamSpool.h"

namespace quillomar {
namespace {

// Standard input is read in pieces of this size.
constexpr std::size_t kStreamChunk = std::size_t{1} << 20;

// The shift by 20 divides by 1,048,576 and drops the remainder, so 1,572,863 bytes show as "1 MB".
std::string MegabytesText(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

// Closes the descriptor on each return of LoadDocumentFile; copying is deleted so a descriptor is
// closed only once.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string TooLargeReason(std::size_t size, std::size_t limit) {
  return "file too large (" + MegabytesText(size) + ", limit " + MegabytesText(limit) + ")";
}

std::string LoadDocumentFile(const std::string& path, std::size_t max_bytes, std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK: opening a FIFO that replaced the file would otherwise wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  // Every failure returns the reason text, with `bytes` emptied by the clear above or truncated to
  // what was read.
  if (fd.get() < 0) return std::strerror(errno);
  struct stat info {};
  // Checking the open descriptor tests the file actually opened, not whatever the path names
  // afterwards.
  if (::fstat(fd.get(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "is a folder, not a document";
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size > max_bytes) return TooLargeReason(size, max_bytes);
  bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::read(fd.get(), bytes.data() + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::strerror(errno);
    if (got == 0) break;  // the file shrank while being read
    done += static_cast<std::size_t>(got);
  }
  // Trims the buffer when the file shrank while being read, so no zero bytes remain past its end.
  bytes.resize(done);
  // A file the system gives no size for (/proc/self/environ) or one that grew since is
  // read on to its end, within the limit.
  while (done == size) {
    char chunk[1 << 16];
    ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::strerror(errno);
    if (got == 0) break;
    // Checked before appending, so `bytes` never grows past `max_bytes`.
    if (bytes.size() + static_cast<std::size_t>(got) > max_bytes)
      return TooLargeReason(bytes.size() + static_cast<std::size_t>(got), max_bytes);
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return {};
}

std::string LoadDocumentStream(std::istream& in, std::size_t max_bytes, std::string& bytes,
                               std::size_t spill_after) {
  bytes.clear();
  StreamSpool spool(spill_after);
  std::vector<char> chunk(kStreamChunk);
  // The last read is usually short and sets failbit, yet gcount still holds its bytes. The second
  // test lets that tail through, and the loop ends when a read yields nothing.
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
    const auto got = static_cast<std::size_t>(in.gcount());
    // Tested before Append, so a stream is refused as soon as its total would pass the limit.
    if (spool.size() + got > max_bytes)
      return "standard input too large (over " + MegabytesText(max_bytes) + ")";
    if (std::string error = spool.Append(chunk.data(), got); !error.empty()) return error;
  }
  // bad() tells a real read error apart from the eof and failbit the short final read leaves.
  if (in.bad()) return "read error";
  return spool.Take(bytes);
}

}  // namespace quillomar
