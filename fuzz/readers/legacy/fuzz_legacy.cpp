// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes into the old word-processor reader (libwpd, libwps, libmwaw). Seed with the
// shared corpus's legacy folder (Write, WordPerfect) and tests/fixtures/legacy.
// Each input is read for its main text and again for every part (EveryPartCheck.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EveryPartCheck.h"
#include "readers/FormatReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillomar::ReadLimits limits;
  quillomar::fuzzing::CheckEveryPartExtendsTheMainText({reinterpret_cast<const char*>(data), size},
                                                       limits, quillomar::ReadLegacyDocument);
  return 0;
}
