// SPDX-License-Identifier: GPL-3.0-or-later
// A scanned page made ready for recognition with what leptonica offers: grey, square
// pixels at 300 dpi or more (a fax's 204 × 98 dpi stretched), and straightened.
#pragma once

#include <cstddef>
#include <memory>

struct Pix;

namespace quillomar {

struct PixDeleter {
  void operator()(Pix* pix) const;
};
using PixPointer = std::unique_ptr<Pix, PixDeleter>;

// A grey picture from rows of 8-bit pixels (a rendered PDF page), at `dpi`.
PixPointer GreyPicture(const unsigned char* rows, int width, int height, int row_bytes, int dpi);

// A 1-bit page without the specks a fax or a scan adds: what fits in 2 × 2 pixels, and
// what fits in 3 × 3 with at most four pixels set (the points of its text are solid and
// stay). Nothing when leptonica fails.
PixPointer WithoutSpecks(Pix* bitonal);

// Nothing when leptonica fails (out of memory, a depth it cannot convert). The scaling
// never makes more than `max_pixels`.
PixPointer PreparePage(Pix* scanned, std::size_t max_pixels);

}  // namespace quillomar
