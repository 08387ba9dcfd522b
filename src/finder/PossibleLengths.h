// SPDX-License-Identifier: GPL-3.0-or-later
// Which lengths of a national significant number libphonenumber calls possible for a
// calling code. Its possibility check looks at the length alone, so the answer for each
// length is asked once per calling code and kept: the candidate pass asks for every
// window of digits, and the check itself costs a regular-expression set-up.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace quillomar {

class PossibleLengths {
 public:
  static constexpr std::size_t kLongest = 17;  // libphonenumber's longest national number

  // True when a national significant number of `length` digits is IS_POSSIBLE (not
  // only dialable locally) for `calling_code`. Safe from any thread.
  static bool IsPossible(int calling_code, std::size_t length);

 private:
  static constexpr std::uint32_t kLearned = 1u << 31;
  static std::uint32_t Learn(int calling_code);
  // Per calling code: bit L set when length L is possible; kLearned once asked.
  static std::array<std::atomic<std::uint32_t>, 1000> lengths_;
};

}  // namespace quillomar
