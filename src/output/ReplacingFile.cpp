// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "base/ErrorReport.h"
#include "output/TemporaryFiles.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, const std::string& target, int error) {
  throw Failure(what + " " + target + ": " + std::strerror(error), error);
}

// The file the name stands for: a symbolic link (or a chain of them) is replaced at the
// file it finally points to, so the link itself stays; a dangling link's target is
// created. A chain longer than the system follows is left as it is (the open fails).
std::string ResolvedTarget(const std::string& target) {
  fs::path path = target;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path.string();
    fs::path next = fs::read_symlink(path, error);
    if (error) return path.string();
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return target;
}

// Only a regular file may be replaced: renaming over a FIFO, a device or a socket would
// swap a system object for a plain file.
void RefuseIfNotRegular(const std::string& resolved, const std::string& target) {
  struct stat info {};
  if (::lstat(resolved.c_str(), &info) != 0) return;  // not there yet: created
  if (S_ISDIR(info.st_mode)) Fail("Could not create", target, EISDIR);
  if (!S_ISREG(info.st_mode))
    throw Failure("Will not replace " + target + ": not a regular file", EINVAL);
}

// Creates a new file beside `target` (O_EXCL, so nothing else is ever overwritten),
// returns its descriptor and sets `name`.
int CreateTemporaryBeside(const std::string& target, std::string& name) {
  fs::path folder = fs::path(target).parent_path();
  if (folder.empty()) folder = ".";
  std::string stem = (folder / ("." + fs::path(target).filename().string())).string();
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + "." + std::to_string(random() % 1000000) + ".tmp";
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) Fail("Could not create", target, errno);
  }
  Fail("Could not create", target, EEXIST);
}

}  // namespace

bool IdentifyFile(const std::string& path, FileIdentity& identity) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  identity = {info.st_dev, info.st_ino};
  return true;
}

ReplacingFile::ReplacingFile(const std::string& target) : target_(ResolvedTarget(target)) {
  RefuseIfNotRegular(target_, target);
  // A file the user may not write stays as it is, although its folder would allow a rename.
  if (::access(target_.c_str(), F_OK) == 0 && ::access(target_.c_str(), W_OK) != 0)
    Fail("Could not create", target, errno);
  {
    CleanupSignalsHeld held;
    fd_ = CreateTemporaryBeside(target_, temporary_);
    cleanup_slot_ = RememberTemporaryFile(temporary_);
  }
  struct stat info {};
  if (::fstat(fd_, &info) == 0) temporary_identity_ = {info.st_dev, info.st_ino};
  buffer_ = std::make_unique<FileDescriptorBuffer>(fd_);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
}

ReplacingFile::~ReplacingFile() {
  if (!committed_) {
    stream_.reset();
    buffer_.reset();
    if (fd_ >= 0) ::close(fd_);
    ::unlink(temporary_.c_str());
  }
  ForgetTemporaryFile(cleanup_slot_);
}

void ReplacingFile::CheckWritten(int error_hint) {
  int error = buffer_ ? buffer_->error() : 0;
  if (error == 0 && stream_ && stream_->fail()) error = error_hint != 0 ? error_hint : EIO;
  if (error == 0) error = error_hint;
  if (error != 0) Fail("Could not write", target_, error);
}

void ReplacingFile::CloseStream() {
  if (fd_ < 0) return;
  stream_->flush();
  CheckWritten();
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) CheckWritten(errno);
}

void ReplacingFile::WriteByName(const std::function<void(const std::string& path)>& write) {
  CloseStream();
  // Nothing may reach the closed descriptor's number, which the library may reuse.
  stream_.reset();
  buffer_.reset();
  write(temporary_);
}

void ReplacingFile::Commit(bool replace_existing) {
  CloseStream();
  if (!replace_existing) {
    // A hard link is created only where no file is: no window for a race.
    if (::link(temporary_.c_str(), target_.c_str()) == 0) {
      ::unlink(temporary_.c_str());
      committed_ = true;
      return;
    }
    if (errno == EEXIST) Fail("Will not replace", target_, EEXIST);
    struct stat existing {};
    if (::lstat(target_.c_str(), &existing) == 0) Fail("Will not replace", target_, EEXIST);
  }
  // The target may have been swapped for something else since the start.
  RefuseIfNotRegular(target_, target_);
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0)
    ::chmod(temporary_.c_str(), existing.st_mode & 07777);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
    Fail("Could not replace", target_, errno);
  committed_ = true;
}

void ReplacingFile::Write(const std::function<void(std::ostream&)>& lines) {
  try {
    lines(*stream_);
  } catch (const Failure&) {
    CheckWritten();
    throw;
  }
  CheckWritten();
}

}  // namespace quillomar
