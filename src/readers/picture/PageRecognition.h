// SPDX-License-Identifier: GPL-3.0-or-later
// One scanned page to its text, for pictures and for PDF pages without a text layer:
// prepared, recognised within the page's time, laid out in lines and cells.
#pragma once

#include <cstddef>
#include <string>

#include "readers/ReadLimits.h"

struct Pix;

namespace quillomar {

struct RecognizedPage {
  std::string text;     // ended by CR; empty for a page without words
  std::string failure;  // why the page could not be read: "took over 30 s"
};

// `limits.ocr` must be set.
RecognizedPage RecognizePage(Pix* scanned, const ReadLimits& limits);

// Whether a page of `width` × `height` pixels may be decoded; the reason when not.
std::string PictureSizeRefusal(long long width, long long height, const ReadLimits& limits);

// What the document's readers say of the pages that could not be read: "page 3 not read:
// took over 30 s".
std::string PageNote(std::size_t page_number, const std::string& failure);

}  // namespace quillomar
