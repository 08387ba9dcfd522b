// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/PhoneNumberScreen.h"

#include <gtest/gtest.h>
#include <phonenumbers/phonenumberutil.h>

#include <random>
#include <set>

namespace quillomar {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberUtil& Util() {
  return *PhoneNumberUtil::GetInstance();
}

// What the finder asks of libphonenumber: the candidate parses to a number valid in
// its country or in the chosen one.
bool LibraryAccepts(const std::string& candidate, const std::string& region) {
  PhoneNumber number;
  if (Util().Parse(candidate, region, &number) != PhoneNumberUtil::NO_PARSING_ERROR) return false;
  return Util().IsValidNumber(number) || Util().IsValidNumberForRegion(number, region);
}

std::string DigitsOf(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

// The ways a document writes an example number of `region`: national (with its trunk
// prefix where the country uses one), bare, international, international with the
// trunk prefix, and the calling code without "+".
std::vector<std::string> WrittenForms(const PhoneNumber& number) {
  std::string national, nsn;
  Util().Format(number, PhoneNumberUtil::NATIONAL, &national);
  Util().GetNationalSignificantNumber(number, &nsn);
  const std::string code = std::to_string(number.country_code());
  return {DigitsOf(national), nsn, "+" + code + nsn, "+" + code + "0" + nsn, code + nsn};
}

// The same number with its last digits changed: mostly still valid, sometimes not.
std::string WithLastDigitsChanged(std::string candidate, std::mt19937& random) {
  for (std::size_t i = candidate.size() >= 3 ? candidate.size() - 3 : 0; i < candidate.size(); ++i)
    if (candidate[i] != '+') candidate[i] = static_cast<char>('0' + random() % 10);
  return candidate;
}

TEST(PhoneNumberScreen, RulesOutNumbersNoCountryHas) {
  const PhoneNumberScreen us("US");
  ASSERT_TRUE(us.Screens());
  for (const char* candidate :
       {"5551234567", "15551234567", "+15551234567", "0123456789", "+4400000000", "+80012"})
    EXPECT_FALSE(us.MayBeValid(candidate)) << candidate;
  for (const char* candidate : {"2015550123", "12015550123", "+12015550123", "+442079460321",
                                "4165550123", "011442079460321", "+80012345678"})
    EXPECT_TRUE(us.MayBeValid(candidate)) << candidate;
}

TEST(PhoneNumberScreen, NeverRulesOutWhatLibphonenumberAccepts) {
  std::set<std::string> regions;
  Util().GetSupportedRegions(&regions);
  std::mt19937 random(2026);
  std::size_t accepted = 0, ruled_out = 0;
  for (const std::string& region : regions) {
    const PhoneNumberScreen screen(region);
    for (int type = PhoneNumberUtil::FIXED_LINE; type <= PhoneNumberUtil::VOICEMAIL; ++type) {
      PhoneNumber example;
      if (!Util().GetExampleNumberForType(
              region, static_cast<PhoneNumberUtil::PhoneNumberType>(type), &example))
        continue;
      std::string nsn;
      Util().GetNationalSignificantNumber(example, &nsn);
      if (type == PhoneNumberUtil::MOBILE) {
        EXPECT_TRUE(screen.MayBeMobile(nsn)) << region;
      }
      for (const std::string& form : WrittenForms(example)) {
        for (const std::string& candidate :
             {form, WithLastDigitsChanged(form, random), WithLastDigitsChanged(form, random)}) {
          const bool accepts = LibraryAccepts(candidate, region);
          const bool may_be_valid = screen.MayBeValid(candidate);
          accepted += accepts;
          ruled_out += !may_be_valid;
          EXPECT_TRUE(may_be_valid || !accepts) << region << " " << candidate;
        }
      }
    }
  }
  EXPECT_GT(accepted, 5000u);
  EXPECT_GT(ruled_out, 500u);
}

TEST(PhoneNumberScreen, TellsWhichNationalNumbersMayBeMobile) {
  const PhoneNumberScreen india("IN");
  EXPECT_TRUE(india.MayBeMobile("9876543210"));
  EXPECT_FALSE(india.MayBeMobile("1123456789"));  // a Delhi fixed line
  const PhoneNumberScreen britain("GB");
  EXPECT_TRUE(britain.MayBeMobile("7400123456"));
  EXPECT_FALSE(britain.MayBeMobile("2079460321"));
}

TEST(PhoneNumberScreen, PassesEverythingForCountriesThatRewriteTheirPrefix) {
  // Argentina rewrites "0 11 15 ..." to "9 11 ...": national numbers go to the library.
  const PhoneNumberScreen argentina("AR");
  EXPECT_TRUE(argentina.MayBeValid("01115123456789"));
  EXPECT_TRUE(argentina.MayBeValid("0"));
}

}  // namespace
}  // namespace quillomar
