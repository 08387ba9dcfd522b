// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/SeenNumbers.h"

namespace quillomar {

std::uint64_t SeenNumbers::Hash(std::string_view key) {
  // FNV-1a with a final mix: keys are short digit strings.
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : key) h = (h ^ c) * 0x100000001b3ULL;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

std::size_t SeenNumbers::FindSlot(std::string_view key, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint64_t high = SlotValue(hash, 0);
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

bool SeenNumbers::Add(std::string_view key) {
  // Keep the table at most half full so probes stay short.
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  const std::uint64_t hash = Hash(key);
  std::size_t slot = FindSlot(key, hash);
  if (slots_[slot] != kEmpty) return false;
  slots_[slot] = SlotValue(hash, entries_.size());
  entries_.push_back({keys_.size(), key.size()});
  keys_.append(key);
  return true;
}

void SeenNumbers::Grow() {
  std::vector<std::uint64_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, kEmpty);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    const std::uint64_t hash = Hash(KeyOf(entries_[index]));
    std::size_t slot = hash & mask;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = SlotValue(hash, index);
  }
}

}  // namespace quillomar
