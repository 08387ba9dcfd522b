// SPDX-License-Identifier: GPL-3.0-or-later
// The countries of phone-number mode as the window lists them: by name, sorted, each
// with its ISO 3166 code; and the country of the user's locale.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace quillomar {

struct CountryEntry {
  QString name;
  std::string code;
};

// Every supported region, by its English name as people write it ("Trinidad and Tobago";
// the code where Qt knows no name), sorted.
const std::vector<CountryEntry>& CountryEntries();
// The code of the system locale's country when supported, else "US".
std::string SystemPhoneRegion();

}  // namespace quillomar
