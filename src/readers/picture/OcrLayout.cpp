// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/picture/OcrLayout.h"

#include <algorithm>
#include <cstdlib>

namespace quillomar {

namespace {

// Where each block's lines end on the right: its longest line's end.
std::vector<int> BlockRights(const std::vector<OcrWord>& words) {
  std::vector<int> rights;
  for (const OcrWord& word : words) {
    if (word.starts_block || rights.empty()) rights.push_back(0);
    rights.back() = std::max(rights.back(), word.right);
  }
  return rights;
}

// Letters' height a wrapped line may stop short of its block's right edge by.
constexpr int kWrapRoom = 6;

}  // namespace

std::string LayOutWords(const std::vector<OcrWord>& words) {
  const std::vector<int> block_rights = BlockRights(words);
  const int page_right =
      block_rights.empty() ? 0 : *std::max_element(block_rights.begin(), block_rights.end());
  std::string text;
  std::size_t block = 0;
  int line_left = 0, line_right = 0, line_bottom = 0, line_height = 1;
  bool line_has_cells = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const OcrWord& word = words[i];
    if (i > 0 && word.starts_block) ++block;
    if (word.text.find_first_not_of(' ') == std::string::npos) continue;
    const bool new_line = word.starts_block || word.starts_paragraph || word.starts_line;
    bool new_paragraph = word.starts_block || word.starts_paragraph || text.empty();
    // Tesseract starts a paragraph at many a wrapped line of a low-resolution page. As in
    // a PDF (PdfReflow), a paragraph goes on while its lines fill their block: a line
    // ends one only when it stops short of the block's right edge though the next line's
    // first word would have fitted, when the next line is indented or set apart, or when
    // it holds cells.
    if (new_paragraph && !text.empty()) {
      // A block may be another column: its first line goes on the line before only
      // when that one filled the page's whole width of text.
      const int right = word.starts_block ? page_right : block_rights[block];
      // The next line's first word, or a few letters' room: a number whose spaces do not
      // break ("(11) 2345-3429") wraps as one word.
      const int tolerance = line_height / 2;
      const int width = std::max(word.right - word.left, kWrapRoom * line_height);
      const bool full = line_right + width + tolerance >= right;
      const bool aligned = std::abs(word.left - line_left) <= tolerance;
      const bool close = word.top - line_bottom <= line_height;
      new_paragraph = !(full && aligned && close && !line_has_cells);
    }
    if (new_paragraph) {
      if (!text.empty()) text += '\r';
    } else if (new_line) {
      // A line ending in a hyphen joins the next without a space, as in a PDF
      // (PdfReflow): "Call 555-" and "0123" are one number.
      if (text.back() != '-') text += ' ';
    } else {
      // Words farther apart than two letters' height sit in separate cells or columns,
      // as PDF pages read (PdfReflow): a number never runs across them.
      const bool cell = word.left - line_right > 2 * line_height;
      text += cell ? '\t' : ' ';
      line_has_cells = line_has_cells || cell;
    }
    if (new_line || new_paragraph) {
      line_height = 1;
      line_left = word.left;
      line_bottom = word.bottom;
      line_has_cells = false;
    }
    line_height = std::max(line_height, word.bottom - word.top);
    line_bottom = std::max(line_bottom, word.bottom);
    line_right = word.right;
    text += word.text;
  }
  if (!text.empty()) text += '\r';
  return text;
}

}  // namespace quillomar
