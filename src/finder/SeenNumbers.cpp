// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/SeenNumbers.h"

#include <algorithm>
#include <random>

namespace quillomar {

namespace {

// bits is only 13, 16, 17, 21 or 32 here, so neither shift reaches 64.
std::uint64_t RotateLeft(std::uint64_t x, int bits) {
  return (x << bits) | (x >> (64 - bits));
}

struct SipState {
  std::uint64_t v0, v1, v2, v3;
  void Round() {
    v0 += v1;
    v1 = RotateLeft(v1, 13) ^ v0;
    v0 = RotateLeft(v0, 32);
    v2 += v3;
    v3 = RotateLeft(v3, 16) ^ v2;
    v0 += v3;
    v3 = RotateLeft(v3, 21) ^ v0;
    v2 += v1;
    v1 = RotateLeft(v1, 17) ^ v2;
    v2 = RotateLeft(v2, 32);
  }
  void Absorb(std::uint64_t word) {
    v3 ^= word;
    Round();
    v0 ^= word;
  }
};

// Reads up to eight bytes, the first byte lowest; a count of 0 gives 0.
std::uint64_t LittleEndianWord(const unsigned char* bytes, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
  return word;
}

}  // namespace

SeenNumbers::SeenNumbers() {
  std::random_device random;
  // Each 64-bit half of the key XORs two draws, the first shifted into the high 32 bits.
  for (std::uint64_t& half : key_) half = (std::uint64_t{random()} << 32) ^ random();
}

std::uint64_t SeenNumbers::Hash(std::string_view key) const {
  // SipHash-1-3: one round per word, three to finish.
  SipState state{key_[0] ^ 0x736f6d6570736575ULL, key_[1] ^ 0x646f72616e646f6dULL,
                 key_[0] ^ 0x6c7967656e657261ULL, key_[1] ^ 0x7465646279746573ULL};
  const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
  // whole is the length rounded down to a multiple of eight. A 10-byte key absorbs one full word,
  // then a last word with its 2 remaining bytes low and the length, 10, in the top byte.
  const std::size_t whole = key.size() / 8 * 8;
  for (std::size_t at = 0; at < whole; at += 8) state.Absorb(LittleEndianWord(bytes + at, 8));
  state.Absorb((std::uint64_t{key.size()} << 56) |
               LittleEndianWord(bytes + whole, key.size() - whole));
  state.v2 ^= 0xff;
  for (int i = 0; i < 3; ++i) state.Round();
  return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

std::size_t SeenNumbers::FindSlot(std::string_view key, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint64_t high = SlotValue(hash, 0);
  // Linear probing from the hash's low bits. The table's size is a power of two and it is kept at
  // most half full, so the walk always reaches an empty slot.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t value = slots_[slot];
    if (value == kEmpty) return slot;
    if ((value & 0xFFFFFFFF00000000ULL) == high && KeyOf(entries_[value & 0xFFFFFFFF]) == key)
      return slot;
  }
}

bool SeenNumbers::Contains(std::string_view key) const {
  if (slots_.empty()) return false;
  return slots_[FindSlot(key, Hash(key))] != kEmpty;
}

// The first Add grows the empty table to 64 slots; adding the 33rd entry doubles it to 128, since
// (32 + 1) * 2 > 64.
bool SeenNumbers::Add(std::string_view key) {
  // Keep the table at most half full so probes stay short.
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  const std::uint64_t hash = Hash(key);
  std::size_t slot = FindSlot(key, hash);
  if (slots_[slot] != kEmpty) return false;
  // The distance past the home slot, wrapping round: with 64 slots, home 62 and slot 1 give (1 -
  // 62) & 63 = 3.
  longest_probe_ = std::max(longest_probe_, (slot - hash) & (slots_.size() - 1));
  slots_[slot] = SlotValue(hash, entries_.size());
  entries_.push_back({keys_.size(), key.size()});
  keys_.append(key);
  return true;
}

void SeenNumbers::Grow() {
  // Keys are unique, so reinsertion only looks for an empty slot, with no key compare. Entries and
  // packed keys stay put, so the indexes in the slots are unchanged.
  std::vector<std::uint64_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, kEmpty);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    const std::uint64_t hash = Hash(KeyOf(entries_[index]));
    std::size_t slot = hash & mask;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
    longest_probe_ = std::max(longest_probe_, (slot - hash) & mask);
    slots_[slot] = SlotValue(hash, index);
  }
}

}  // namespace quillomar
