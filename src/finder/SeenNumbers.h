// SPDX-License-Identifier: GPL-3.0-or-later
// The set of numbers already reported in one extraction run, keyed by their lower-case
// form, compared exactly. A run may see hundreds of thousands of numbers, so the set
// is flat: open addressing over one array of slots, the keys packed in one buffer. The
// numbers come from documents, so the hash is keyed with a random key of each set's own
// (SipHash-1-3): no document can choose numbers that pile into one run of slots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillomar {

class SeenNumbers {
 public:
  SeenNumbers();
  bool Contains(std::string_view key) const;
  // Adds `key`; returns false when it was already there.
  bool Add(std::string_view key);
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The most slots a key has been placed past its own: a measure of how evenly the hash
  // spreads the keys (a few for any keys, thousands for keys that pile up).
  std::size_t longest_probe() const { return longest_probe_; }

 private:
  struct Entry {
    std::uint64_t offset;
    std::uint64_t length;
  };
  // A slot holds an entry's index and, above it, 32 bits of its key's hash, so that a
  // probe touches the entry and its key only when the hashes agree.
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
  static std::uint64_t SlotValue(std::uint64_t hash, std::size_t index) {
    return (hash & 0xFFFFFFFF00000000ULL) | index;
  }

  std::uint64_t Hash(std::string_view key) const;
  std::string_view KeyOf(const Entry& entry) const {
    return {keys_.data() + entry.offset, entry.length};
  }
  // The slot holding `key`, or the empty slot where it would go.
  std::size_t FindSlot(std::string_view key, std::uint64_t hash) const;
  void Grow();

  std::uint64_t key_[2];  // the hash's, random
  std::vector<std::uint64_t> slots_;
  std::vector<Entry> entries_;
  std::string keys_;
  std::size_t longest_probe_ = 0;
};

}  // namespace quillomar
