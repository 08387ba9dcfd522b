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

// The code point starting at `i` (moved past it), or -1 for a malformed sequence
// (overlong forms, surrogates and values above U+10FFFF included).
long NextCodePoint(std::string_view s, std::size_t& i) {
  unsigned char lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (extra < 0 || lead > 0xF4) return -1;
  long value = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k, ++i) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return -1;
    value = (value << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  }
  static constexpr long kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return -1;
  return value;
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

bool IsFolder(const std::string& path) {
  if (!IsUsablePath(path)) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool HasBadNameChars(std::string_view name) {
  for (std::size_t i = 0; i < name.size();) {
    long c = NextCodePoint(name, i);
    if (c < 32 || (c >= 127 && c <= 159) || c == '?') return true;
  }
  return false;
}

bool IsEditorTemporaryFile(std::string_view name) {
  return name.starts_with("~$") || (name.starts_with(".~lock.") && name.ends_with("#"));
}

}  // namespace quillomar
