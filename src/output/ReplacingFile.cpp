#include "output/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/ErrorReport.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, const std::string& target, int error) {
  throw Failure(what + " " + target + ": " + std::strerror(error), error);
}

// The file the name stands for: a symbolic link is replaced at the file it points to,
// so the link itself stays.
std::string ResolvedTarget(const std::string& target) {
  std::error_code error;
  if (!fs::is_symlink(target, error)) return target;
  fs::path resolved = fs::weakly_canonical(target, error);
  return error ? target : resolved.string();
}

// Creates a new file beside `target` (O_EXCL, so nothing else is ever overwritten) and
// returns its name.
std::string CreateTemporaryBeside(const std::string& target) {
  fs::path folder = fs::path(target).parent_path();
  if (folder.empty()) folder = ".";
  std::string stem = (folder / ("." + fs::path(target).filename().string())).string();
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = stem + "." + std::to_string(random() % 1000000) + ".tmp";
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) Fail("Could not create", target, errno);
  }
  Fail("Could not create", target, EEXIST);
}

void CheckWritten(const std::ostream& out, const std::string& target) {
  if (out.fail()) Fail("Could not write", target, errno ? errno : EIO);
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) : target_(ResolvedTarget(target)) {
  std::error_code error;
  if (fs::is_directory(target_, error)) Fail("Could not create", target, EISDIR);
  // A file the user may not write stays as it is, although its folder would allow a rename.
  if (::access(target_.c_str(), F_OK) == 0 && ::access(target_.c_str(), W_OK) != 0)
    Fail("Could not create", target, errno);
  temporary_ = CreateTemporaryBeside(target_);
  stream_.open(temporary_, std::ios::binary | std::ios::trunc);
  if (!stream_) {
    int open_error = errno ? errno : EIO;
    ::unlink(temporary_.c_str());
    Fail("Could not create", target, open_error);
  }
}

ReplacingFile::~ReplacingFile() {
  if (committed_) return;
  stream_.close();
  ::unlink(temporary_.c_str());
}

void ReplacingFile::Commit(bool replace_existing) {
  errno = 0;
  stream_.flush();
  CheckWritten(stream_, target_);
  stream_.close();
  CheckWritten(stream_, target_);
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
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0)
    ::chmod(temporary_.c_str(), existing.st_mode & 07777);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
    Fail("Could not replace", target_, errno);
  committed_ = true;
}

void ReplacingFile::Write(const std::function<void(std::ostream&)>& lines) {
  errno = 0;
  try {
    lines(stream_);
  } catch (const Failure&) {
    CheckWritten(stream_, target_);
    throw;
  }
}

}  // namespace quillomar
