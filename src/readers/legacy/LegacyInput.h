// SPDX-License-Identifier: GPL-3.0-or-later
// A document's bytes as the librevenge input stream the old word-processor libraries read.
#pragma once

#include <librevenge-stream/librevenge-stream.h>

#include <limits>
#include <memory>
#include <string_view>

namespace quillomar::legacy {

// Nothing for a document too large for the stream's 32-bit length.
inline std::unique_ptr<librevenge::RVNGInputStream> MakeInput(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned int>::max() / 2) return nullptr;
  return std::make_unique<librevenge::RVNGStringStream>(
      reinterpret_cast<const unsigned char*>(bytes.data()),
      static_cast<unsigned int>(bytes.size()));
}

}  // namespace quillomar::legacy
