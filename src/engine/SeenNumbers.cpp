/*
 * A set of strings kept in an open-addressing table with linear probing. Keys are appended to
 * `keys_`. Each entry records where its key lies there and the low 32 bits of its hash. `slots_`
 * holds entry indices or kEmpty. Add grows the table before inserting, which keeps it at most half
 * full, and keys are never removed.
 */
#include "engine/SeenNumbers.h"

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

// Returns the key's slot, or the empty slot that ends its probe. It needs a power-of-two slot
// count and at least one empty slot, or the loop never ends.
std::size_t SeenNumbers::FindSlot(std::string_view key, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const auto short_hash = static_cast<std::uint32_t>(hash);
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    std::uint32_t index = slots_[slot];
    if (index == kEmpty) return slot;
    const Entry& entry = entries_[index];
    if (entry.hash == short_hash && KeyOf(entry) == key) return slot;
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
  slots_[slot] = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back(
      {keys_.size(), static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(hash)});
  keys_.append(key);
  return true;
}

void SeenNumbers::Grow() {
  std::vector<std::uint32_t> old = std::move(slots_);
  // The first growth gives 64 slots and each later one doubles, so the size stays a power of two.
  slots_.assign(old.empty() ? 64 : old.size() * 2, kEmpty);
  const std::size_t mask = slots_.size() - 1;
  for (std::uint32_t index = 0; index < entries_.size(); ++index) {
    std::size_t slot = Hash(KeyOf(entries_[index])) & mask;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = index;
  }
}

}  // namespace quillomar
