// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/PhoneCountry.h"

#include "base/CommaList.h"

#include <phonenumbers/phonenumberutil.h>

#include <list>
#include <string_view>

namespace quillomar {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// The screen is built from the member region rather than from code, which has already been moved
// from; this works because region is declared before screen and so is initialized first.
PhoneCountry::PhoneCountry(std::string code) : region(std::move(code)), screen(region) {
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  calling_code = util.GetCountryCodeForRegion(region);
  std::list<std::string> sharing;
  // Several regions can share one calling code, such as +1, so code_is_its_alone is true only when
  // exactly one region is listed for it.
  util.GetRegionCodesForCountryCallingCode(calling_code, &sharing);
  code_is_its_alone = sharing.size() == 1;
  dials_in = region == "DE" || region == "AT" || region == "CH" || region == "LI";
  // The true argument strips non-digits from the prefix, so national_prefix holds only digits, or
  // nothing when the region has none.
  util.GetNddPrefixForRegion(region, true, &national_prefix);
  // The country writes its national numbers with the prefix when its own example does.
  PhoneNumber example;
  std::string written;
  // With no prefix, or no example number, prefix_required stays false.
  if (!national_prefix.empty() && util.GetExampleNumber(region, &example)) {
    util.Format(example, PhoneNumberUtil::NATIONAL, &written);
    // The national form may open with a bracket, as in "(020) 7946 0018", so the prefix is
    // compared from the first digit on.
    const std::size_t first_digit = written.find_first_of("0123456789");
    prefix_required = first_digit != std::string::npos &&
                      std::string_view(written).substr(first_digit).starts_with(national_prefix);
  }
}

std::vector<std::string> SplitPhoneRegions(const std::string& regions) {
  std::vector<std::string> codes;
  // Empty pieces between commas are dropped, so "DE,,AT" gives DE and AT.
  for (std::string_view code : SplitAtCommas(regions))
    if (!code.empty()) codes.emplace_back(code);
  return codes;
}

}  // namespace quillomar
