// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the zip package reader (Office Open XML, OpenDocument).
// Each input is read for its main text and again for every part (EveryPartCheck.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EveryPartCheck.h"
#include "readers/FormatReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillomar::ReadLimits limits;
  limits.max_part_bytes = 64u << 20;
  quillomar::fuzzing::CheckEveryPartExtendsTheMainText({reinterpret_cast<const char*>(data), size},
                                                       limits, quillomar::ReadZipPackage);
  return 0;
}
