// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/FinderSettings.h"

#include "finder/PhoneRegions.h"
#include "platform/Settings.h"

namespace quillomar {

FinderChoice RestoreFinderChoice(const Settings& settings, const std::string& default_region) {
  FinderChoice choice;
  // Only the exact value "phone" selects phone mode; anything else keeps the kDigits default.
  if (settings.ReadSetting(std::string(kMatchKey)) == "phone") choice.mode = MatchMode::kPhone;
  std::string region = NormalizePhoneRegions(settings.ReadSetting(std::string(kPhoneCountryKey)));
  // When normalizing leaves an empty string, `default_region` is used.
  choice.region = region.empty() ? default_region : region;
  return choice;
}

void StoreMatchMode(Settings& settings, MatchMode mode) {
  settings.WriteSetting(std::string(kMatchKey), mode == MatchMode::kPhone ? "phone" : "digits");
}

void StorePhoneCountry(Settings& settings, const std::string& region) {
  // The value is stored as given, and RestoreFinderChoice normalizes it when reading it back.
  settings.WriteSetting(std::string(kPhoneCountryKey), region);
}

}  // namespace quillomar
