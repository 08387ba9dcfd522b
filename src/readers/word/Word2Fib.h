// SPDX-License-Identifier: GPL-3.0-or-later
// The file information block of Word for Windows 1.x and 2.0 documents: at the start of
// the file itself (no compound file), with 16-bit lengths in its offset/length pairs.
#pragma once

#include <string>
#include <string_view>

#include "readers/word/WordFib.h"

namespace quillomar::word {

constexpr std::uint16_t kWord1Ident = 0xA59B;
constexpr std::uint16_t kWord2Ident = 0xA5DB;

// Fills the fields of `fib` that Word 1.x/2.0 have, in the meaning they have for Word
// 6/95 (offsets into the one file); returns an empty string or the reason.
std::string ParseWord2Fib(std::string_view file, Fib& fib);

// The code page of the 8-bit text: Word 1.x/2.0 store the character set of the
// document, or of the program's language when it names none.
int Word2CodePage(const Fib& fib);

}  // namespace quillomar::word
