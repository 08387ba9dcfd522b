// SPDX-License-Identifier: GPL-3.0-or-later
// Bounds-checked little-endian reads from the byte blocks of Word binary documents.
// An out-of-range read yields nothing instead of touching memory beyond the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillomar::word {

inline bool HasBytes(std::string_view block, std::size_t offset, std::size_t count) {
  return offset <= block.size() && count <= block.size() - offset;
}

inline std::optional<std::uint8_t> ReadU8(std::string_view block, std::size_t offset) {
  if (!HasBytes(block, offset, 1)) return std::nullopt;
  return static_cast<std::uint8_t>(block[offset]);
}

inline std::optional<std::uint16_t> ReadU16(std::string_view block, std::size_t offset) {
  if (!HasBytes(block, offset, 2)) return std::nullopt;
  auto byte = [&](std::size_t k) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(block[offset + k]));
  };
  return static_cast<std::uint16_t>(byte(0) | (byte(1) << 8));
}

inline std::optional<std::uint32_t> ReadU32(std::string_view block, std::size_t offset) {
  if (!HasBytes(block, offset, 4)) return std::nullopt;
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(block[offset + k]);
  return value;
}

// The part of `block` from `offset` for `count` bytes, or nothing when it does not fit.
inline std::optional<std::string_view> Slice(std::string_view block, std::uint64_t offset,
                                             std::uint64_t count) {
  if (offset > block.size() || count > block.size() - offset) return std::nullopt;
  return block.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

}  // namespace quillomar::word
