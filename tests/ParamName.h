// SPDX-License-Identifier: GPL-3.0-or-later
// Names for the cases of parameterised tests, made from what each case is about, so that
// test names stay the same from build to build and `ctest -R` can pick a case.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quillomar::testing {

// `text` as a test name: letters and digits kept, each run of spaces and other ASCII
// characters as one '_', each other character as "u" and its code point in hex ("\uff10"
// -> "uFF10"). A name that lost a sign ("$ 2015550123", "2015550123%") or grew long ends
// with a hash of the whole text, so that each case keeps a name of its own.
inline std::string ParamName(std::string_view text) {
  constexpr std::size_t kLongest = 64;
  std::string name;
  bool lost = false;
  auto separate = [&] {
    if (!name.empty() && name.back() != '_') name += '_';
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      if (std::isalnum(lead)) {
        name += static_cast<char>(lead);
      } else {
        lost = lost || lead != ' ';
        separate();
      }
      ++i;
      continue;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    char hex[12];
    std::snprintf(hex, sizeof hex, "u%04X", static_cast<unsigned>(code));
    separate();
    name += hex;
    name += '_';
    i += length;
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  if (!lost && !name.empty() && name.size() <= kLongest) return name;
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char suffix[12];
  std::snprintf(suffix, sizeof suffix, "_%06X", static_cast<unsigned>(hash & 0xFFFFFF));
  return name.substr(0, kLongest) + suffix;
}

}  // namespace quillomar::testing
