// SPDX-License-Identifier: GPL-3.0-or-later
// The finder choice kept in the settings beside the phone lengths: "Match" ("digits" or
// "phone") and "Phone Country" (an ISO 3166 code). Absent or unknown values give digit
// counts and the default country, so a first start stores nothing.
#pragma once

#include <string>
#include <string_view>

#include "finder/NumberFinder.h"

namespace quillomar {

class Settings;

inline constexpr std::string_view kMatchKey = "Match";
inline constexpr std::string_view kPhoneCountryKey = "Phone Country";

FinderChoice RestoreFinderChoice(const Settings& settings, const std::string& default_region);
void StoreMatchMode(Settings& settings, MatchMode mode);
void StorePhoneCountry(Settings& settings, const std::string& region);

}  // namespace quillomar
