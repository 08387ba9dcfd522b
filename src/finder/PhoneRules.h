// SPDX-License-Identifier: GPL-3.0-or-later
// The numbering rules libphonenumber validates with, read from the loaded library's own
// compiled-in metadata, so that cheap checks can be built on exactly the same rules.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace quillomar {

struct RegionRules {
  std::string id;  // "US"; "001" for a calling code of no country (+800, +882...)
  int calling_code = 0;
  std::string international_prefix;          // a pattern, as "011" or "00|1(?:0|4)"
  std::string national_prefix_for_parsing;   // a pattern; empty where there is none
  bool transforms_national_prefix = false;   // the prefix is rewritten, not just taken off
  std::vector<std::string> number_patterns;  // the national pattern of each number type
  std::string mobile_pattern;                // the mobile numbers' among them, or empty
};

// Every region's rules, or nothing when the library's metadata cannot be read or does
// not describe the regions the library reports.
std::optional<std::vector<RegionRules>> LoadPhoneRules();

}  // namespace quillomar
