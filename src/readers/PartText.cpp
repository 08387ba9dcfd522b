// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/PartText.h"

namespace quillomar {

// A paragraph of only spaces and tabs is skipped. For example, text "A\r" and part "\rB\r" give
// "A\r\rB\r": one empty paragraph, then B.
void AppendPart(std::string& text, std::string_view part) {
  bool first = true;
  std::size_t start = 0;
  while (start < part.size()) {
    std::size_t end = part.find('\r', start);
    if (end == std::string_view::npos) end = part.size();
    std::string_view paragraph = part.substr(start, end - start);
    start = end + 1;
    if (paragraph.find_first_not_of(" \t") == std::string_view::npos) continue;
    if (!text.empty() && text.back() != '\r') text += '\r';
    // Only the first kept paragraph gets the separating empty paragraph, and only when text
    // already holds something.
    if (first && !text.empty()) text += '\r';
    first = false;
    text.append(paragraph);
    text += '\r';
  }
}

}  // namespace quillomar
