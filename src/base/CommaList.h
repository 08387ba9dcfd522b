// SPDX-License-Identifier: GPL-3.0-or-later
// The items of a list with one separator: the comma lists of the command line and the
// settings ("10,11", "DE,AT,CH") and Tesseract's language lists ("eng+deu"). Every item in
// order, empty ones included, so a caller can refuse "DE,".
#pragma once

#include <string_view>
#include <vector>

namespace quillomar {

inline std::vector<std::string_view> SplitAt(std::string_view list, char separator) {
  std::vector<std::string_view> items;
  while (true) {
    const std::size_t end = list.find(separator);
    items.push_back(list.substr(0, end));
    if (end == std::string_view::npos) return items;
    list.remove_prefix(end + 1);
  }
}

inline std::vector<std::string_view> SplitAtCommas(std::string_view list) {
  return SplitAt(list, ',');
}

}  // namespace quillomar
