// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the single-file XML reader (Word 2003 XML, flat OpenDocument).
#include <cstddef>
#include <cstdint>

#include "readers/FormatReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillomar::ReadLimits limits;
  limits.max_part_bytes = 64u << 20;
  quillomar::ReadXmlDocument({reinterpret_cast<const char*>(data), size}, limits);
  return 0;
}
