// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/picture/OcrLayout.h"

#include <algorithm>

namespace quillomar {

std::string LayOutWords(const std::vector<OcrWord>& words) {
  std::string text;
  int line_right = 0, line_height = 1;
  for (const OcrWord& word : words) {
    if (word.text.find_first_not_of(' ') == std::string::npos) continue;
    const bool new_paragraph = word.starts_block || word.starts_paragraph || text.empty();
    if (new_paragraph) {
      if (!text.empty()) text += '\r';
    } else if (word.starts_line) {
      // A line ending in a hyphen joins the next without a space, as in a PDF
      // (PdfReflow): "Call 555-" and "0123" are one number.
      if (text.back() != '-') text += ' ';
    } else {
      // Words farther apart than two letters' height sit in separate cells or columns,
      // as PDF pages read (PdfReflow): a number never runs across them.
      text += word.left - line_right > 2 * line_height ? '\t' : ' ';
    }
    if (new_paragraph || word.starts_line) line_height = 1;
    line_height = std::max(line_height, word.bottom - word.top);
    line_right = word.right;
    text += word.text;
  }
  if (!text.empty()) text += '\r';
  return text;
}

}  // namespace quillomar
