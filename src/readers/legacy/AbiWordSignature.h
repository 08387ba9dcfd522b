// SPDX-License-Identifier: GPL-3.0-or-later
// An AbiWord document by its first bytes, without libabw: XML whose first element is
// <abiword> (or the older <awml>). Only uncompressed files: libabw would inflate a
// gzip-compressed one whole, before any limit.
#pragma once

#include <string_view>

namespace quillomar::legacy {

inline bool LooksLikeAbiWord(std::string_view bytes) {
  std::string_view head = bytes.substr(0, 4096);
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || head[first] != '<') return false;
  return head.find("<abiword") != std::string_view::npos ||
         head.find("<awml") != std::string_view::npos;
}

}  // namespace quillomar::legacy
