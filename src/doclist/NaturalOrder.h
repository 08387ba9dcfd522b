// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which the folder walk presents names: letter case ignored and runs of
// digits compared by value ("Report 2" before "Report 10"), ties broken byte by byte so
// the order is total and stable.
#pragma once

#include <string_view>

namespace quillomar {

bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace quillomar
