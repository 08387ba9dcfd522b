// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/PhoneRegions.h"

#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "base/CommaList.h"

namespace quillomar {

// Built once, on first call, from the library's std::set, so the vector is sorted and holds no
// duplicates, as the binary search below needs.
const std::vector<std::string>& SupportedPhoneRegions() {
  static const std::vector<std::string> regions = [] {
    std::set<std::string> codes;
    i18n::phonenumbers::PhoneNumberUtil::GetInstance()->GetSupportedRegions(&codes);
    return std::vector<std::string>(codes.begin(), codes.end());
  }();
  return regions;
}

std::string NormalizePhoneRegion(std::string_view code) {
  std::string upper(code);
  // Each byte goes through unsigned char before toupper, so bytes above 127 are never passed as
  // negative values; "gb" becomes "GB".
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto& regions = SupportedPhoneRegions();
  return std::binary_search(regions.begin(), regions.end(), upper) ? upper : std::string();
}

std::string NormalizePhoneRegions(std::string_view codes, std::string* unknown) {
  std::vector<std::string> regions;
  for (std::string_view code : SplitAtCommas(codes)) {
    std::string region = NormalizePhoneRegion(code);
    // The first unsupported code ends the whole call with "", and the codes already gathered are
    // dropped.
    if (region.empty()) {
      if (unknown != nullptr) *unknown = std::string(code);
      return {};
    }
    // A repeated code keeps its first place: "de,at,DE" gives "DE,AT".
    if (std::find(regions.begin(), regions.end(), region) == regions.end())
      regions.push_back(std::move(region));
  }
  std::string list;
  for (const std::string& region : regions) list += (list.empty() ? "" : ",") + region;
  return list;
}

std::string PhoneRegionOfLocale(std::string_view locale) {
  // Cuts at the earlier of '.' and '@'; with neither, both finds give npos and the whole name
  // stays. "sr_RS@latin" becomes "sr_RS", and the two characters after the first '_' give "RS".
  locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
  std::size_t separator = locale.find_first_of("_-");
  if (separator == std::string_view::npos) return {};
  return NormalizePhoneRegion(locale.substr(separator + 1, 2));
}

std::string DefaultPhoneRegion() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // Only the first variable with a non-empty value decides: LC_ALL="C" with LANG="en_GB.UTF-8"
    // gives the fallback, not "GB".
    if (value == nullptr || *value == '\0') continue;
    std::string region = PhoneRegionOfLocale(value);
    return region.empty() ? std::string(kFallbackPhoneRegion) : region;
  }
  return std::string(kFallbackPhoneRegion);
}

}  // namespace quillomar
