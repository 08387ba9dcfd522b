// SPDX-License-Identifier: GPL-3.0-or-later
#include "doclist/PathHelpers.h"

#include <sys/stat.h>

namespace quillomar {
namespace {

// One left-to-right pass replacing every separator pair by one separator.
std::string HalveSeparatorRuns(std::string_view text) {
  // A pair consumes its second separator, so "a////b" becomes "a//b". The result is never longer
  // than the input, so the reserve is enough.
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    result += text[i];
    if (text[i] == kPathSeparator && i + 1 < text.size() && text[i + 1] == kPathSeparator) ++i;
  }
  return result;
}

#ifdef _WIN32
constexpr std::string_view kLeadingSeparators = "\\\\";  // the UNC form
#else
constexpr std::string_view kLeadingSeparators = "/";  // no UNC form: one root separator
#endif

}  // namespace

std::string NormalizePath(std::string_view path) {
  // An empty path, or one not starting with a separator, is only halved. Otherwise every leading
  // separator is dropped and exactly kLeadingSeparators is put back. On POSIX, "///x//y" finds
  // rest = 3 and gives "/" + "x/y".
  if (path.empty() || path.front() != kPathSeparator) return HalveSeparatorRuns(path);
  std::size_t rest = path.find_first_not_of(kPathSeparator, 1);
  // A path made only of separators leaves nothing after them, so "////" yields just
  // kLeadingSeparators.
  if (rest == std::string_view::npos) rest = path.size();
  return std::string(kLeadingSeparators) + HalveSeparatorRuns(path.substr(rest));
}

bool IsListed(const std::vector<std::string>& list, std::string_view path) {
  for (const std::string& entry : list)
    if (entry == path) return true;
  return false;
}

bool IsFilePresent(const std::string& path) {
  // stat takes a C string, which a NUL byte would cut short, so such a path and an empty one give
  // false without the call.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace quillomar
