// SPDX-License-Identifier: GPL-3.0-or-later
// The character properties of a Word binary document that change its text: runs deleted
// with tracked changes, and symbol characters whose real character is in the properties.
// Read from the character property pages (CHPX FKPs) listed in the PlcfBteChpx.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "readers/word/WordFib.h"

namespace quillomar::word {

// A stretch of bytes of the WordDocument stream with text-changing properties.
struct CharacterRun {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;  // one past the last byte
  bool deleted = false;
  char16_t symbol = 0;  // the character a symbol run stands for, 0 for none
};

// The runs that are deleted or hold symbols, sorted by position and without overlaps.
// `plcf_stream` is the stream holding the PlcfBteChpx (the table stream, or the
// WordDocument stream for Word 6/95, the file for Word 1.x/2.0). Damaged pages are skipped.
std::vector<CharacterRun> FindTextChangingRuns(const Fib& fib, std::string_view word_document,
                                               std::string_view plcf_stream);

}  // namespace quillomar::word
