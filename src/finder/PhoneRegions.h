// SPDX-License-Identifier: GPL-3.0-or-later
// The countries phone-number mode can read national numbers for (libphonenumber's
// regions, ISO 3166 codes such as "GB") and the default one from the user's locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillomar {

inline constexpr std::string_view kFallbackPhoneRegion = "US";

// Every supported code, sorted.
const std::vector<std::string>& SupportedPhoneRegions();
// `code` in upper case when it is a supported region, else "".
std::string NormalizePhoneRegion(std::string_view code);
// A list such as "de,at,CH" as "DE,AT,CH", each code once, in order; "" when a code is
// not supported (`unknown`, if given, names it) or the list is empty.
std::string NormalizePhoneRegions(std::string_view codes, std::string* unknown = nullptr);
// The region of a locale name such as "en_GB.UTF-8" or "de-AT", or "" when it has none.
std::string PhoneRegionOfLocale(std::string_view locale);
// From LC_ALL, LC_MESSAGES, then LANG (the first one set), else "US".
std::string DefaultPhoneRegion();

}  // namespace quillomar
