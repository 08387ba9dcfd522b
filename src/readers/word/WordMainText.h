// SPDX-License-Identifier: GPL-3.0-or-later
// Rebuilds the main text of a Word binary document from its pieces: decodes 8- and
// 16-bit characters, leaves out text deleted with tracked changes, and hands every
// character to the text builder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "readers/ReadResult.h"
#include "readers/word/WordCharacterRuns.h"
#include "readers/word/WordPieceTable.h"

namespace quillomar::word {

struct MainTextSource {
  std::string_view word_document;
  std::vector<Piece> pieces;
  std::vector<CharacterRun> runs;
  int code_page = 0;  // of 8-bit pieces; 0 for the fixed mapping of Word 97 and later
  std::uint32_t ccp_text = 0;
  std::size_t max_field_depth = 256;
  bool cr_lf_paragraphs = false;  // Word for Windows 1.x/2.0: CR LF is one paragraph end
};

ReadResult BuildMainText(const MainTextSource& source);

// Reads the characters [begin, end) as a text of their own: a field left open at its end
// does not reach into the next range. `budget` is how many characters the pieces may
// still yield, shared by every range of a document; a range past the pieces is empty.
ReadResult BuildTextRange(const MainTextSource& source, std::uint64_t begin, std::uint64_t end,
                          std::uint64_t& budget);

// How many characters the pieces of a document may yield in all: text several times
// larger than the stream that holds it is no document Word wrote.
std::uint64_t CharacterBudget(const MainTextSource& source);

}  // namespace quillomar::word
