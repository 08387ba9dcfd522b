// SPDX-License-Identifier: GPL-3.0-or-later
// One country of phone mode: how its national numbers are written, read from
// libphonenumber's metadata once, with the screen of its number patterns.
#pragma once

#include <string>
#include <vector>

#include "finder/PhoneNumberScreen.h"

namespace quillomar {

struct PhoneCountry {
  // `region` must be a supported code (PhoneRegions.h).
  explicit PhoneCountry(std::string region);

  std::string region;
  int calling_code = 0;
  bool code_is_its_alone = false;  // no other country shares the calling code
  bool dials_in = false;           // extensions are dialled straight through ("089 2195-0")
  std::string national_prefix;
  bool prefix_required = false;  // national numbers are written with national_prefix
  PhoneNumberScreen screen;
};

// The codes of a list such as "DE,AT,CH", in order.
std::vector<std::string> SplitPhoneRegions(const std::string& regions);

}  // namespace quillomar
