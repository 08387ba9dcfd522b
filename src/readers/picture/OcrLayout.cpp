// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/picture/OcrLayout.h"

#include <algorithm>

namespace quillomar {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "329-" and "49-3114" a little apart: Tesseract splits a number at a hyphen or slash
// printed with a little room after it; the print has no space there.
bool ContinuesNumber(const std::string& text, const OcrWord& word, int gap, int height) {
  const std::size_t n = text.size();
  return n >= 2 && (text[n - 1] == '-' || text[n - 1] == '/') && IsDigit(text[n - 2]) &&
         !word.text.empty() && IsDigit(word.text[0]) && gap * 2 < height;
}

}  // namespace

std::string LayOutWords(const std::vector<OcrWord>& words) {
  std::string text;
  int line_right = 0, line_height = 1;
  for (const OcrWord& word : words) {
    if (word.text.find_first_not_of(' ') == std::string::npos) continue;
    const bool new_paragraph = word.starts_block || word.starts_paragraph || text.empty();
    if (new_paragraph) {
      if (!text.empty()) text += '\r';
    } else if (word.starts_line) {
      text += ' ';
    } else {
      // Words farther apart than two letters' height sit in separate cells or columns,
      // as PDF pages read (PdfReflow): a number never runs across them.
      const int gap = word.left - line_right;
      if (gap > 2 * line_height)
        text += '\t';
      else if (!ContinuesNumber(text, word, gap, line_height))
        text += ' ';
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
