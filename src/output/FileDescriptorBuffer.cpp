// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/FileDescriptorBuffer.h"

#include <unistd.h>

#include <cerrno>

namespace quillomar {
namespace {
// 64 KiB (65536 bytes).
constexpr std::size_t kBufferBytes = std::size_t{64} << 10;
}  // namespace

FileDescriptorBuffer::FileDescriptorBuffer(int fd) : fd_(fd), buffer_(kBufferBytes) {
  // The whole buffer is the put area, so small pieces are copied in and the descriptor is written
  // only when it fills, on sync or at destruction.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// A failure here is only kept in error_.
FileDescriptorBuffer::~FileDescriptorBuffer() {
  FlushBuffer();
}

bool FileDescriptorBuffer::WriteAll(const char* data, std::size_t size) {
  // Refusing every write after the first failure keeps error_ at that first errno.
  if (error_ != 0) return false;
  while (size > 0) {
    ssize_t written = ::write(fd_, data, size);
    // An interrupted call is retried.
    if (written < 0 && errno == EINTR) continue;
    // A write that takes no bytes yet sets no errno is recorded as EIO.
    if (written <= 0) {
      error_ = written < 0 ? errno : EIO;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool FileDescriptorBuffer::FlushBuffer() {
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  // The put area is reset before writing, so buffered bytes are dropped, not retried, if the write
  // fails.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return pending == 0 || WriteAll(buffer_.data(), pending);
}

FileDescriptorBuffer::int_type FileDescriptorBuffer::overflow(int_type c) {
  if (!FlushBuffer()) return traits_type::eof();
  // An eof argument only asks for the flush.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize FileDescriptorBuffer::xsputn(const char* data, std::streamsize size) {
  const std::size_t count = static_cast<std::size_t>(size);
  if (count <= static_cast<std::size_t>(epptr() - pptr())) {
    traits_type::copy(pptr(), data, count);
    pbump(static_cast<int>(count));
    return size;
  }
  // A piece larger than the room left goes out directly, after what is buffered.
  if (!FlushBuffer() || !WriteAll(data, count)) return 0;
  return size;
}

int FileDescriptorBuffer::sync() {
  // -1 on a failed flush makes flush() set badbit.
  return FlushBuffer() ? 0 : -1;
}

}  // namespace quillomar
