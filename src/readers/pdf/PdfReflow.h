// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the positioned words of a PDF page back into paragraphs, as a word processor
// does when it opens a PDF for editing.
#pragma once

#include <string>
#include <vector>

namespace quillomar {

// One word as the PDF library found it, in reading order. Coordinates are points with y
// growing down the page.
struct PdfWord {
  std::string text;  // UTF-8
  double left = 0, top = 0, right = 0, bottom = 0;
  bool space_after = false;
  int rotation = 0;  // quarter turns
};

// The page's text: the lines of a paragraph joined by a space (a line ending in a hyphen
// joins the next without one), each paragraph ended by CR. A paragraph ends at a clearly
// larger gap between lines, a change of indentation, or a jump to another column or
// table cell, or a line that stops short of its column; the page's last paragraph ends
// with the page. `page_width` is in points.
std::string ReflowPage(const std::vector<PdfWord>& words, double page_width);

}  // namespace quillomar
