// SPDX-License-Identifier: GPL-3.0-or-later
// What a command wrote to a temporary file standing in for one of its streams.
#pragma once

#include <cstdio>
#include <string>

namespace quillomar {

inline std::string ReadAll(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
  return text;
}

}  // namespace quillomar
