// SPDX-License-Identifier: GPL-3.0-or-later
// Recognised words back into the text the finder takes from every reader: a line's words
// joined by spaces, a wide gap as a tab (another table cell or column), the lines of a
// paragraph joined by a space (none after a hyphen), each paragraph ended by CR.
#pragma once

#include <string>
#include <vector>

namespace quillomar {

// One word as Tesseract found it, in its reading order, with the pixels of its box and the
// block, paragraph and line it starts or continues.
struct OcrWord {
  std::string text;  // UTF-8
  int left = 0, top = 0, right = 0, bottom = 0;
  bool starts_block = false, starts_paragraph = false, starts_line = false;
};

std::string LayOutWords(const std::vector<OcrWord>& words);

}  // namespace quillomar
