// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/PossibleLengths.h"

#include <phonenumbers/phonenumberutil.h>

namespace quillomar {

std::array<std::atomic<std::uint32_t>, 1000> PossibleLengths::lengths_{};

// Asks once per length with the number 10^(L-1), which has exactly L digits (length 3 uses 100),
// and sets bit L when it is possible. kLearned marks the word as filled, so a code with no
// possible length is not asked again.
std::uint32_t PossibleLengths::Learn(int calling_code) {
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  std::uint32_t possible = kLearned;
  std::uint64_t national = 1;  // 1, 10, 100, ...: one number of each length
  for (std::size_t length = 1; length <= kLongest; ++length, national *= 10) {
    PhoneNumber number;
    number.set_country_code(calling_code);
    number.set_national_number(national);
    if (util.IsPossibleNumberWithReason(number) == PhoneNumberUtil::IS_POSSIBLE)
      possible |= 1u << length;
  }
  return possible;
}

bool PossibleLengths::IsPossible(int calling_code, std::size_t length) {
  // Codes outside 1..999 and lengths outside 1..kLongest are never possible and leave the table
  // untouched.
  if (calling_code <= 0 || calling_code >= static_cast<int>(lengths_.size()) || length == 0 ||
      length > kLongest)
    return false;
  std::atomic<std::uint32_t>& known = lengths_[static_cast<std::size_t>(calling_code)];
  std::uint32_t bits = known.load(std::memory_order_acquire);
  // A zero word, the table's starting value, means the code has not been learned yet.
  if (!(bits & kLearned)) {
    bits = Learn(calling_code);  // two threads may both learn it: the same answer
    known.store(bits, std::memory_order_release);
  }
  return (bits >> length) & 1u;
}

}  // namespace quillomar
