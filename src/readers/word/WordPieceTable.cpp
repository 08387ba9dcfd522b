// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/word/WordPieceTable.h"

#include "readers/compound/WordBytes.h"

namespace quillomar::word {
namespace {

constexpr std::uint8_t kPropertyGroup = 0x01;
constexpr std::uint8_t kPieceDescriptors = 0x02;
// Bit 30 of a descriptor's offset marks an 8-bit piece; the mask keeps the low 30 bits and so
// drops both top bits.
constexpr std::uint32_t kCompressedFlag = 0x40000000;
constexpr std::uint32_t kOffsetMask = 0x3FFFFFFF;
constexpr std::size_t kDescriptorBytes = 8;

std::string ParseDescriptors(std::string_view plc, PieceWidth width, std::vector<Piece>& pieces) {
  // The smallest table holds two character positions and one descriptor: 16 bytes.
  if (plc.size() < 4 + 4 + kDescriptorBytes) return "damaged document: empty piece table";
  // Each piece takes 12 bytes after the first position's 4: 40 bytes give 3 pieces with
  // descriptors from byte 16; leftover bytes are ignored.
  std::size_t count = (plc.size() - 4) / (4 + kDescriptorBytes);
  std::size_t descriptors_at = 4 * (count + 1);
  pieces.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t begin = *ReadU32(plc, 4 * i);
    std::uint32_t end = *ReadU32(plc, 4 * (i + 1));
    // Empty pieces are still checked here, though they are dropped below; a later piece may not
    // start before the last kept piece ends.
    if (end < begin) return "damaged document: piece table out of order";
    if (!pieces.empty() && begin < pieces.back().cp_end)
      return "damaged document: piece table out of order";
    // The offset is at byte 2 of each 8-byte descriptor.
    std::uint32_t fc = *ReadU32(plc, descriptors_at + kDescriptorBytes * i + 2);
    Piece piece{begin, end, fc & kOffsetMask, true};
    if (width != PieceWidth::kFlagged) {
      piece.sixteen_bit = width == PieceWidth::kAll16;
    } else if (fc & kCompressedFlag) {
      piece.sixteen_bit = false;
      // Flagged 8-bit pieces store twice their byte offset: 0x40000800 becomes 0x400.
      piece.byte_offset /= 2;
    }
    if (end > begin) pieces.push_back(piece);
  }
  return {};
}

}  // namespace

std::string ParsePieceTable(std::string_view clx, PieceWidth width, std::vector<Piece>& pieces) {
  std::size_t at = 0;
  // Every step moves on by at least three bytes, so the walk ends.
  while (auto kind = ReadU8(clx, at)) {
    if (*kind == kPropertyGroup) {
      auto size = ReadU16(clx, at + 1);
      if (!size) break;
      // A group of size 0 still moves on by three bytes.
      at += 3 + *size;
    } else if (*kind == kPieceDescriptors) {
      auto size = ReadU32(clx, at + 1);
      auto plc = size ? Slice(clx, at + 5, *size) : std::nullopt;
      if (!plc) return "damaged document: piece table runs past its stream";
      // The first descriptor block ends the walk; anything after it is never read.
      return ParseDescriptors(*plc, width, pieces);
    } else {
      break;
    }
  }
  // Reached when the CLX ends, a group's size cannot be read, or a kind byte is neither 1 nor 2.
  return "damaged document: no piece table";
}

// The piece covers characters from 0 up to `characters`.
Piece ContiguousPiece(std::uint32_t byte_offset, std::uint32_t characters, bool sixteen_bit) {
  return {0, characters, byte_offset, sixteen_bit};
}

}  // namespace quillomar::word
