// SPDX-License-Identifier: GPL-3.0-or-later
// Lengths of cell texts in characters: UTF-8 sequences count as one character each,
// so columns line up for names with accents as they do for ASCII numbers.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillomar {

inline std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace quillomar
