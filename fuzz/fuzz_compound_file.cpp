// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes straight into the compound-file reader (Word 97-2003 and Word 6/95).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "readers/FormatReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillomar::ReadLimits limits;
  limits.max_part_bytes = 64u << 20;
  quillomar::ReadCompoundFile({reinterpret_cast<const char*>(data), size}, limits);
  return 0;
}
