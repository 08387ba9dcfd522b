// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the PDF reader (poppler and the paragraph reflow), with small page
// and text budgets so that the budgets' paths are taken too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "readers/FormatReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillomar::ReadLimits limits;
  limits.max_pdf_pages = 200;
  limits.max_text_bytes = 1u << 20;
  quillomar::ReadPdf({reinterpret_cast<const char*>(data), size}, limits);
  return 0;
}
