// SPDX-License-Identifier: GPL-3.0-or-later
// The file predicates of the folder scan. Each answers false on any failure.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "doclist/FolderWalk.h"

namespace quillomar {
namespace {

bool IsUsablePath(const std::string& path) {
  return !path.empty() && path.find('\0') == std::string::npos;
}

}  // namespace

bool CanOpenFile(const std::string& path) {
  if (!IsUsablePath(path)) return false;
  struct stat info {};
  // Only a regular file is opened: opening a FIFO or a device could block or act on it.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return regular;
}

bool IsExistingFile(const std::string& path) {
  if (!IsUsablePath(path)) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool IsFolder(const std::string& path) {
  if (!IsUsablePath(path)) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsEditorTemporaryFile(std::string_view name) {
  return name.starts_with("~$") || (name.starts_with(".~lock.") && name.ends_with("#"));
}

}  // namespace quillomar
