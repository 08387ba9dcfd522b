// SPDX-License-Identifier: GPL-3.0-or-later
// The items of a comma-separated list as the command line and the settings write them
// ("10,11", "DE,AT,CH"): every item in order, empty ones included, so a caller can
// refuse "DE,".
#pragma once

#include <string_view>
#include <vector>

namespace quillomar {

inline std::vector<std::string_view> SplitAtCommas(std::string_view list) {
  std::vector<std::string_view> items;
  while (true) {
    const std::size_t comma = list.find(',');
    items.push_back(list.substr(0, comma));
    if (comma == std::string_view::npos) return items;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace quillomar
