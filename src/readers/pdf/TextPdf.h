// SPDX-License-Identifier: GPL-3.0-or-later
// Writes small PDF files of plain text placed on the page: the PDF reader's warm-up
// document in the reader process, and test documents.
#pragma once

#include <string>
#include <vector>

namespace quillomar {

struct PdfTextLine {
  double left;       // points from the page's left edge
  double top;        // points from the page's top edge to the baseline
  double size;       // font size in points
  std::string text;  // Latin-1 (Helvetica's standard encoding for ASCII)
};

using PdfPageLines = std::vector<PdfTextLine>;

// A letter-size PDF with one page per entry (an empty entry gives a page without text).
std::string MakeTextPdf(const std::vector<PdfPageLines>& pages);

// A page of a scanner's PDF: a picture filling a page of `width` × `height` points, with
// text lines over it when the scan has a text layer.
struct PdfPicturePage {
  std::string image_dictionary;  // "/Width 10 /Height 10 /ColorSpace /DeviceGray ..."
  std::string image_stream;      // encoded as the dictionary's /Filter says
  double width = 612, height = 792;
  PdfPageLines lines;
};

std::string MakePicturePdf(const std::vector<PdfPicturePage>& pages);

}  // namespace quillomar
