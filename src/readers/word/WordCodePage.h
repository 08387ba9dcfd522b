// SPDX-License-Identifier: GPL-3.0-or-later
// The code page of the 8-bit text of Word 6.0/95 documents, and the fixed mapping of the
// 8-bit ("compressed") pieces of Word 97 and later.
#pragma once

#include <array>
#include <string_view>

#include "readers/word/WordFib.h"

namespace quillomar::word {

// Word 6/95 stores no code page for its text; the glyphs came from the fonts' character
// sets. So the text's code page is that of the fonts: a Macintosh document is Mac Roman;
// otherwise the most used non-Western character set of the font table; a font table of
// Western fonts only means Windows-1252; without a font table, the language of the
// program that saved the document decides.
int Word6CodePage(const Fib& fib, std::string_view word_document);

int CodePageOfLanguage(unsigned lid);
int CodePageOfCharacterSet(unsigned character_set);  // 0 when it names no text code page

// Word 97 and later 8-bit pieces: Windows-1252 for 0x82-0x9F as listed by Word, every
// other byte its own code point.
const std::array<char32_t, 256>& CompressedPieceTable();

}  // namespace quillomar::word
