// SPDX-License-Identifier: GPL-3.0-or-later
// 10-digit numbers that an unseeded hash table would pile into one run of slots: FNV-1a
// with a final mix, as the run's set of seen numbers once hashed them, with the slot taken
// from the low bits. Bits 10 to 17 of each one's hash are zero, so in every table of up
// to 2^18 slots they all land among its first 1,024 and linear probing walks the pile.
// The set's test and the hostile documents both use them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillomar::testing {

inline std::vector<std::string> NumbersChosenAgainstAnUnseededHash(std::size_t count) {
  auto unseeded_hash = [](const std::string& key) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : key) h = (h ^ c) * 0x100000001b3ULL;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
  };
  std::vector<std::string> numbers;
  numbers.reserve(count);
  for (std::uint64_t n = 2'000'000'000; numbers.size() < count; ++n) {
    std::string number = std::to_string(n);
    if ((unseeded_hash(number) & 0x3FC00) == 0) numbers.push_back(std::move(number));
  }
  return numbers;
}

}  // namespace quillomar::testing
