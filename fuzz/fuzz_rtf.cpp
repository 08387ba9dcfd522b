// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes straight into the RTF reader, whatever they start with.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "readers/FormatReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillomar::ReadLimits limits;
  quillomar::ReadRtf({reinterpret_cast<const char*>(data), size}, limits);
  return 0;
}
