// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/PhoneRules.h"

#include <dlfcn.h>
#include <phonenumbers/phonemetadata.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <set>

namespace quillomar {
namespace {

using i18n::phonenumbers::PhoneMetadata;
using i18n::phonenumbers::PhoneMetadataCollection;
using i18n::phonenumbers::PhoneNumberUtil;

// The library's accessors of its compiled-in metadata. They are exported but not in
// its public headers, so they are looked up at run time: where a build lacks them,
// callers go without the rules instead of failing to load.
using MetadataSize = int (*)();
using MetadataBytes = const void* (*)();
constexpr const char* kSizeSymbol = "_ZN4i18n12phonenumbers13metadata_sizeEv";
constexpr const char* kBytesSymbol = "_ZN4i18n12phonenumbers12metadata_getEv";

std::optional<PhoneMetadataCollection> ReadCollection() {
  // The utility loads the same bytes; asking for it first makes sure the library is in.
  PhoneNumberUtil::GetInstance();
  auto size = reinterpret_cast<MetadataSize>(dlsym(RTLD_DEFAULT, kSizeSymbol));
  auto bytes = reinterpret_cast<MetadataBytes>(dlsym(RTLD_DEFAULT, kBytesSymbol));
  if (!size || !bytes) return std::nullopt;
  PhoneMetadataCollection collection;
  if (!collection.ParseFromArray(bytes(), size())) return std::nullopt;
  return collection;
}

RegionRules RulesOf(const PhoneMetadata& metadata) {
  RegionRules rules;
  rules.id = metadata.id();
  rules.calling_code = metadata.country_code();
  rules.international_prefix = metadata.international_prefix();
  rules.national_prefix_for_parsing = metadata.national_prefix_for_parsing();
  rules.transforms_national_prefix = !metadata.national_prefix_transform_rule().empty();
  // The types a number is validated against; a number is valid only if it matches one.
  for (const auto* desc :
       {&metadata.premium_rate(), &metadata.toll_free(), &metadata.shared_cost(), &metadata.voip(),
        &metadata.personal_number(), &metadata.pager(), &metadata.uan(), &metadata.voicemail(),
        &metadata.fixed_line(), &metadata.mobile()})
    if (!desc->national_number_pattern().empty())
      rules.number_patterns.push_back(desc->national_number_pattern());
  rules.mobile_pattern = metadata.mobile().national_number_pattern();
  return rules;
}

// True when `rules` names each region and calling code the library reports, with the
// same calling codes: the bytes read are the ones it validates with.
bool DescribesTheLibrary(const std::vector<RegionRules>& rules) {
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  std::set<std::string> regions;
  util.GetSupportedRegions(&regions);
  for (const std::string& region : regions) {
    auto found = std::find_if(rules.begin(), rules.end(),
                              [&](const RegionRules& r) { return r.id == region; });
    if (found == rules.end() || found->calling_code != util.GetCountryCodeForRegion(region))
      return false;
  }
  std::set<int> networks;
  util.GetSupportedGlobalNetworkCallingCodes(&networks);
  for (int code : networks)
    if (std::none_of(rules.begin(), rules.end(), [&](const RegionRules& r) {
          return r.id == PhoneNumberUtil::kRegionCodeForNonGeoEntity && r.calling_code == code;
        }))
      return false;
  return !rules.empty();
}

}  // namespace

std::optional<std::vector<RegionRules>> LoadPhoneRules() {
  std::optional<PhoneMetadataCollection> collection = ReadCollection();
  if (!collection) return std::nullopt;
  std::vector<RegionRules> rules;
  rules.reserve(static_cast<std::size_t>(collection->metadata_size()));
  for (const PhoneMetadata& metadata : collection->metadata()) rules.push_back(RulesOf(metadata));
  if (!DescribesTheLibrary(rules)) return std::nullopt;
  return rules;
}

}  // namespace quillomar
