// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/StandardErrorCapture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace quillomar {
namespace {

constexpr std::size_t kMostKept = 1 << 16;

}  // namespace

StandardErrorCapture::StandardErrorCapture() {
  // Flushing first sends text already buffered by stdio to the real standard error, not into the
  // capture.
  std::fflush(stderr);
  capture_ = ::memfd_create("quillomar-stderr", MFD_CLOEXEC);
  // With /dev/null, opened write-only, the later pread fails and Text() gives "".
  if (capture_ < 0) capture_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (capture_ < 0) return;
  // The saved copy takes descriptor 3 or above.
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  // If either step fails, saved_ stays -1, so the destructor restores nothing.
  if (saved_ < 0 || ::dup2(capture_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    saved_ = -1;
  }
}

StandardErrorCapture::~StandardErrorCapture() {
  std::fflush(stderr);
  if (saved_ >= 0) {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  if (capture_ >= 0) ::close(capture_);
}

std::string StandardErrorCapture::Text() const {
  std::fflush(stderr);
  // At most 65536 bytes are read from the start; anything written later is not returned.
  std::string text(kMostKept, '\0');
  const ssize_t got = capture_ >= 0 ? ::pread(capture_, text.data(), text.size(), 0) : -1;
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

}  // namespace quillomar
