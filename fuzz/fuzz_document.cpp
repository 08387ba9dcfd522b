// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through format detection and whichever reader they select.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "readers/DocumentReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillomar::ReadLimits limits;
  limits.max_part_bytes = 64u << 20;
  quillomar::ReadDocumentBytes({reinterpret_cast<const char*>(data), size}, limits);
  return 0;
}
