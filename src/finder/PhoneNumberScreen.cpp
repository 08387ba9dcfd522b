// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/PhoneNumberScreen.h"

#include <phonenumbers/phonenumberutil.h>
#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <set>

#include "finder/PhoneRules.h"

namespace quillomar {
namespace {

using i18n::phonenumbers::PhoneNumberUtil;

constexpr std::size_t kCallingCodes = 1000;  // calling codes have at most three digits

std::unique_ptr<const RE2> Compile(const std::string& pattern) {
  RE2::Options options;
  options.set_log_errors(false);
  options.set_max_mem(32 << 20);  // the union of the +1 countries' patterns is large
  auto compiled = std::make_unique<const RE2>(pattern, options);
  if (!compiled->ok()) return nullptr;
  return compiled;
}

// "(?:(?:p1)|(?:p2)...)": any of `patterns`; empty when there are none.
template <typename Patterns>
std::string AnyOf(const Patterns& patterns) {
  std::string any;
  for (const std::string& pattern : patterns)
    if (!pattern.empty()) any += (any.empty() ? "(?:" : "|(?:") + pattern + ")";
  return any.empty() ? any : "(?:" + any + ")";
}

// "(?:p)?" where p is a national prefix pattern: the prefix may or may not be taken off.
std::string Optional(const std::string& prefix) {
  return prefix.empty() ? std::string() : "(?:" + prefix + ")?";
}

// The rules of one calling code, shared by every screen.
struct CallingCode {
  const RegionRules* main = nullptr;  // whose national prefix the library takes off
  std::string numbers;                // any number pattern of any region with the code, or empty
  std::string mobiles;                // any of their mobile patterns, or empty
  mutable std::once_flag compiled;
  mutable std::unique_ptr<const RE2> international;  // a national number after "+" and code
};

class SharedRules {
 public:
  static const SharedRules& Get() {
    static const SharedRules rules;
    return rules;
  }
  const RegionRules* Region(std::string_view id) const {
    auto found = std::find_if(regions_.begin(), regions_.end(),
                              [&](const RegionRules& r) { return r.id == id; });
    return found == regions_.end() ? nullptr : &*found;
  }
  const CallingCode* Code(int code) const {
    if (code <= 0 || code >= static_cast<int>(kCallingCodes) || !codes_[code].main) return nullptr;
    return &codes_[code];
  }
  // The pattern of a national number written after "+" and `code`'s digits, compiled on
  // first use; nullptr where it cannot be compiled or the prefix is rewritten.
  const RE2* International(const CallingCode& code) const {
    std::call_once(code.compiled, [&] {
      if (!code.main->transforms_national_prefix && !code.numbers.empty())
        code.international =
            Compile(Optional(code.main->national_prefix_for_parsing) + code.numbers);
    });
    return code.international.get();
  }

 private:
  SharedRules() {
    std::optional<std::vector<RegionRules>> loaded = LoadPhoneRules();
    if (!loaded) return;
    regions_ = std::move(*loaded);
    std::vector<std::set<std::string>> patterns(kCallingCodes), mobiles(kCallingCodes);
    for (const RegionRules& region : regions_) {
      if (region.calling_code <= 0 || region.calling_code >= static_cast<int>(kCallingCodes))
        continue;
      patterns[region.calling_code].insert(region.number_patterns.begin(),
                                           region.number_patterns.end());
      mobiles[region.calling_code].insert(region.mobile_pattern);
    }
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    for (std::size_t code = 1; code < kCallingCodes; ++code) {
      std::string main;
      util.GetRegionCodeForCountryCode(static_cast<int>(code), &main);
      codes_[code].main = MainRegion(main, static_cast<int>(code));
      codes_[code].numbers = AnyOf(patterns[code]);
      codes_[code].mobiles = AnyOf(mobiles[code]);
    }
  }
  const RegionRules* MainRegion(const std::string& id, int code) const {
    auto found = std::find_if(regions_.begin(), regions_.end(), [&](const RegionRules& r) {
      return r.id == id && r.calling_code == code;
    });
    return found == regions_.end() ? nullptr : &*found;
  }

  std::vector<RegionRules> regions_;
  std::array<CallingCode, kCallingCodes> codes_;
};

bool Matches(std::string_view text, const RE2& pattern) {
  return RE2::FullMatch(re2::StringPiece(text.data(), text.size()), pattern);
}

}  // namespace

// How the library may read a candidate without "+" for the chosen country.
struct PhoneNumberScreen::NationalRules {
  bool screens = false;    // false: every such candidate is passed on
  bool no_number = false;  // the calling code has no number pattern at all
  std::string code_digits;
  std::unique_ptr<const RE2> international_prefix;  // "011": a calling code follows
  std::unique_ptr<const RE2> national;              // with or without the national prefix
  std::unique_ptr<const RE2> after_code;            // after the code written without "+"
  std::unique_ptr<const RE2> mobile;                // any mobile pattern of the code's countries
};

namespace {

std::unique_ptr<const PhoneNumberScreen::NationalRules> BuildNationalRules(
    const std::string& region) {
  auto built = std::make_unique<PhoneNumberScreen::NationalRules>();
  PhoneNumberScreen::NationalRules& rules = *built;
  const SharedRules& shared = SharedRules::Get();
  const RegionRules* own = shared.Region(region);
  const CallingCode* code = own ? shared.Code(own->calling_code) : nullptr;
  if (!code || own->transforms_national_prefix || code->main->transforms_national_prefix)
    return built;
  rules.code_digits = std::to_string(own->calling_code);
  rules.no_number = code->numbers.empty();
  rules.international_prefix = Compile("(?:" + own->international_prefix + ")");
  // The library takes the national prefix off once; after a calling code written
  // without "+", it may take it off again by the rules of the code's main country.
  const std::string& prefix = own->national_prefix_for_parsing;
  const std::string& main_prefix = code->main->national_prefix_for_parsing;
  std::string either = prefix.empty()        ? main_prefix
                       : main_prefix.empty() ? prefix
                                             : "(?:" + prefix + ")|(?:" + main_prefix + ")";
  if (!rules.no_number) {
    rules.national = Compile(Optional(prefix) + code->numbers);
    rules.after_code = Compile(Optional(prefix) + Optional(either) + code->numbers);
  }
  if (!code->mobiles.empty()) rules.mobile = Compile(code->mobiles);
  rules.screens =
      rules.international_prefix && (rules.no_number || (rules.national && rules.after_code));
  return built;
}

}  // namespace

PhoneNumberScreen::PhoneNumberScreen(const std::string& region)
    : national_(BuildNationalRules(region)) {}

PhoneNumberScreen::~PhoneNumberScreen() = default;

bool PhoneNumberScreen::Screens() const {
  return national_->screens;
}

bool PhoneNumberScreen::MayBeMobile(std::string_view digits) const {
  return !national_->screens || (national_->mobile && Matches(digits, *national_->mobile));
}

bool PhoneNumberScreen::MayBeValid(std::string_view candidate) const {
  const SharedRules& shared = SharedRules::Get();
  if (candidate.starts_with('+')) {
    std::string_view digits = candidate.substr(1);
    if (digits.starts_with('0')) return true;  // no calling code: read as national
    int value = 0;
    for (std::size_t length = 1; length <= 3 && length <= digits.size(); ++length) {
      value = value * 10 + (digits[length - 1] - '0');
      const CallingCode* code = shared.Code(value);
      if (!code) continue;
      if (code->numbers.empty()) return false;
      const RE2* national = shared.International(*code);
      return !national || Matches(digits.substr(length), *national);
    }
    return true;  // no calling code known: the library reads it again as national
  }
  const NationalRules& rules = *national_;
  if (!rules.screens) return true;
  const re2::StringPiece text(candidate.data(), candidate.size());
  if (rules.international_prefix->Match(text, 0, text.size(), RE2::ANCHOR_START, nullptr, 0))
    return true;
  if (rules.no_number) return false;
  return Matches(candidate, *rules.national) ||
         (candidate.starts_with(rules.code_digits) &&
          Matches(candidate.substr(rules.code_digits.size()), *rules.after_code));
}

}  // namespace quillomar
