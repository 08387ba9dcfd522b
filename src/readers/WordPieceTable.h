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

// Parses a CLX (property groups followed by the piece descriptors). Word 6/95 pieces are
// always 8-bit at their plain offset; later ones flag 8-bit ("compressed") pieces, which
// sit at half the stored offset. Returns an empty string on success, else the reason.
std::string ParsePieceTable(std::string_view clx, bool word6, std::vector<Piece>& pieces);

// One contiguous 8-bit piece: the text of documents saved without a piece table.
Piece ContiguousPiece(std::uint32_t byte_offset, std::uint32_t characters);

}  // namespace quillomar::word
