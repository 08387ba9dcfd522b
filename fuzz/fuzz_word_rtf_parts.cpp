// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the Word binary and RTF readers, once for the main text and once for
// every part: both are read without a fault, and the main text read alone is exactly the
// start of the text with every part.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "readers/FormatReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  quillomar::ReadLimits limits;
  limits.max_part_bytes = 64u << 20;
  limits.max_text_bytes = 16u << 20;
  auto read = [&] {
    return bytes.starts_with("{\\rtf") ? quillomar::ReadRtf(bytes, limits)
                                       : quillomar::ReadCompoundFile(bytes, limits);
  };
  quillomar::ReadResult main = read();
  limits.parts = quillomar::DocumentParts::kAll;
  quillomar::ReadResult all = read();
  if (main.ok() != all.ok() && main.ok() && all.failure.find("text over") == std::string::npos)
    std::abort();
  if (main.ok() && all.ok() && !all.text.starts_with(main.text)) std::abort();
  return 0;
}
