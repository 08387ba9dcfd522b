// SPDX-License-Identifier: GPL-3.0-or-later
// The piece table of a Word binary document: which bytes of the WordDocument stream hold
// each stretch of character positions, and whether they are 8- or 16-bit characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillomar::word {

struct Piece {
  std::uint32_t cp_begin = 0;
  std::uint32_t cp_end = 0;       // one past the last character
  std::uint32_t byte_offset = 0;  // in the WordDocument stream
  bool sixteen_bit = false;
};

enum class PieceWidth {
  kFlagged,  // Word 97 and later: 8-bit ("compressed") pieces are flagged, at half the offset
  kAll8,     // Word 6/95: every piece 8-bit at its plain offset
  kAll16,    // Far East Word 6/95 with extended characters: every piece 16-bit
};

// Parses a CLX (property groups followed by the piece descriptors). Returns an empty
// string on success, else the reason.
std::string ParsePieceTable(std::string_view clx, PieceWidth width, std::vector<Piece>& pieces);

// One contiguous piece: the text of documents saved without a piece table.
Piece ContiguousPiece(std::uint32_t byte_offset, std::uint32_t characters, bool sixteen_bit);

}  // namespace quillomar::word
