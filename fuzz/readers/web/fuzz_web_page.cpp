// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a web page and as a web archive: charset detection, the nesting estimate,
// gumbo and the visible-text walk, and the MIME parts of an archive.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "readers/FormatReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  quillomar::ReadLimits limits;
  quillomar::ReadWebPage(bytes, limits);
  quillomar::ReadWebArchive(bytes, limits);
  return 0;
}
