// SPDX-License-Identifier: GPL-3.0-or-later
// The phone-number screen against libphonenumber: the screen may never rule out a
// candidate the library parses to a valid number. The input picks a country, an example
// number of one type written one way, then edits its digits, so that most candidates
// are near valid numbers rather than random digits.
#include <phonenumbers/phonenumberutil.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "finder/PhoneNumberScreen.h"

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberUtil& Util() {
  return *PhoneNumberUtil::GetInstance();
}

const std::vector<std::string>& Regions() {
  static const std::vector<std::string> regions = [] {
    std::set<std::string> supported;
    Util().GetSupportedRegions(&supported);
    return std::vector<std::string>(supported.begin(), supported.end());
  }();
  return regions;
}

const quillomar::PhoneNumberScreen& ScreenFor(const std::string& region) {
  static std::map<std::string, std::unique_ptr<quillomar::PhoneNumberScreen>> screens;
  auto& screen = screens[region];
  if (!screen) screen = std::make_unique<quillomar::PhoneNumberScreen>(region);
  return *screen;
}

std::string Written(const std::string& region, int type, int form) {
  PhoneNumber number;
  if (!Util().GetExampleNumberForType(region, static_cast<PhoneNumberUtil::PhoneNumberType>(type),
                                      &number))
    return {};
  std::string national, nsn;
  Util().Format(number, PhoneNumberUtil::NATIONAL, &national);
  Util().GetNationalSignificantNumber(number, &nsn);
  const std::string code = std::to_string(number.country_code());
  std::string digits;
  for (char c : national)
    if (c >= '0' && c <= '9') digits += c;
  const std::string forms[] = {digits, nsn, "+" + code + nsn, "+" + code + "0" + nsn, code + nsn};
  return forms[form % 5];
}

// Each pair of bytes replaces, inserts or deletes one digit.
void Edit(std::string& candidate, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + 1 < size && candidate.size() < 24; i += 2) {
    const std::size_t from = candidate.starts_with('+') ? 1 : 0;
    if (candidate.size() <= from) candidate += '1';
    const std::size_t at = from + data[i + 1] % (candidate.size() - from);
    const char digit = static_cast<char>('0' + (data[i] & 0x3F) % 10);
    switch (data[i] >> 6) {
      case 0:
        candidate[at] = digit;
        break;
      case 1:
        candidate.insert(candidate.begin() + static_cast<std::ptrdiff_t>(at), digit);
        break;
      case 2:
        if (candidate.size() > from + 1) candidate.erase(at, 1);
        break;
      default:
        if (at == from)
          candidate.insert(from, 1, digit);
        else
          candidate[at] = digit;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::string& region = Regions()[data[0] % Regions().size()];
  std::string candidate = Written(region, data[1] % 11, data[2]);
  if (candidate.empty()) return 0;
  Edit(candidate, data + 3, size - 3);
  PhoneNumber number;
  const bool accepted =
      Util().Parse(candidate, region, &number) == PhoneNumberUtil::NO_PARSING_ERROR &&
      (Util().IsValidNumber(number) || Util().IsValidNumberForRegion(number, region));
  if (accepted && !ScreenFor(region).MayBeValid(candidate)) std::abort();
  return 0;
}
