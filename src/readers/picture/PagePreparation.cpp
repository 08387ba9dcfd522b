// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/picture/PagePreparation.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>

namespace quillomar {
namespace {

// Tesseract reads best with letters some 30 pixels high: about 300 dpi for print.
constexpr int kWantedDpi = 300;

// The vertical and horizontal stretch that makes the pixels square and at least
// kWantedDpi, within `max_pixels`. A picture without a resolution is taken as it is.
void Stretch(Pix* pix, std::size_t max_pixels, float& x, float& y) {
  int xres = 0, yres = 0;
  pixGetResolution(pix, &xres, &yres);
  x = y = 1;
  if (xres <= 0 || yres <= 0 || xres > 4800 || yres > 4800) return;
  const int target = std::max({xres, yres, kWantedDpi});
  x = static_cast<float>(target) / static_cast<float>(xres);
  y = static_cast<float>(target) / static_cast<float>(yres);
  const double pixels = double(pixGetWidth(pix)) * x * pixGetHeight(pix) * y;
  if (pixels > double(max_pixels)) {
    const double shrink = std::sqrt(double(max_pixels) / pixels);
    x = static_cast<float>(x * shrink);
    y = static_cast<float>(y * shrink);
  }
}

// A fax or a 1-bit scan carries specks of a pixel or a few, which Tesseract reads as
// punctuation (a "." or "," inside a number ends it) or letters. The specks go: whatever
// fits in 2 × 2 pixels, and what fits in 3 × 3 with at most four pixels set. A point of the
// text is a solid blot, five pixels or more even at 204 × 98 dpi, and stays.
constexpr int kSpeckSide = 2, kSparseSpeckSide = 3, kSparseSpeckPixels = 4;

bool IsSpeck(int width, int height, Pix* component) {
  if (width <= kSpeckSide && height <= kSpeckSide) return true;
  if (width > kSparseSpeckSide || height > kSparseSpeckSide) return false;
  l_int32 pixels = 0;
  return pixCountPixels(component, &pixels, nullptr) == 0 && pixels <= kSparseSpeckPixels;
}

// The half-width of the mean that smooths a 1-bit page stretched by `stretch`: about a
// stretched pixel's size, so that the steps of a fax's 98 dpi rows, three rows high at
// 300 dpi, are smoothed like those of its columns.
int SmoothingHalfWidth(float stretch) {
  return std::max(1, static_cast<int>(std::lround(stretch / 1.5f)));
}

}  // namespace

void PixDeleter::operator()(Pix* pix) const {
  pixDestroy(&pix);
}

PixPointer WithoutSpecks(Pix* bitonal) {
  PIXA* components = nullptr;
  BOXA* boxes = pixConnComp(bitonal, &components, 8);
  PixPointer clean(boxes && components ? pixCopy(nullptr, bitonal) : nullptr);
  for (l_int32 i = 0; clean && i < pixaGetCount(components); ++i) {
    l_int32 x = 0, y = 0, width = 0, height = 0;
    boxaGetBoxGeometry(boxes, i, &x, &y, &width, &height);
    if (width > kSparseSpeckSide || height > kSparseSpeckSide) continue;
    PixPointer component(pixaGetPix(components, i, L_CLONE));
    if (component && IsSpeck(width, height, component.get()))
      pixRasterop(clean.get(), x, y, width, height, PIX_DST & PIX_NOT(PIX_SRC), component.get(), 0,
                  0);
  }
  boxaDestroy(&boxes);
  pixaDestroy(&components);
  return clean;
}

PixPointer GreyPicture(const unsigned char* rows, int width, int height, int row_bytes, int dpi) {
  PixPointer pix(pixCreate(width, height, 8));
  if (!pix) return nullptr;
  pixSetResolution(pix.get(), dpi, dpi);
  l_uint32* data = pixGetData(pix.get());
  const int words_per_line = pixGetWpl(pix.get());
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = rows + static_cast<std::ptrdiff_t>(y) * row_bytes;
    l_uint32* line = data + static_cast<std::ptrdiff_t>(y) * words_per_line;
    for (int x = 0; x < width; ++x) SET_DATA_BYTE(line, x, row[x]);
  }
  return pix;
}

PixPointer PreparePage(Pix* scanned, std::size_t max_pixels) {
  PixPointer clean = pixGetDepth(scanned) == 1 ? WithoutSpecks(scanned) : nullptr;
  PixPointer grey(pixConvertTo8(clean ? clean.get() : scanned, 0));
  if (!grey) return nullptr;
  float x = 1, y = 1;
  Stretch(scanned, max_pixels, x, y);
  if (std::abs(x - 1) > 0.01f || std::abs(y - 1) > 0.01f) {
    PixPointer scaled(pixScale(grey.get(), x, y));
    if (!scaled) return nullptr;
    int xres = 0, yres = 0;
    pixGetResolution(scanned, &xres, &yres);
    pixSetResolution(scaled.get(), static_cast<int>(std::lround(xres * x)),
                     static_cast<int>(std::lround(yres * y)));
    grey = std::move(scaled);
    // A stretched 1-bit page is blocky; a mean over a stretched pixel or so (3 × 3 at
    // 204 × 196 dpi, 3 × 5 at 204 × 98) gives its strokes back their slopes.
    if (pixGetDepth(scanned) == 1)
      if (PixPointer smooth(pixBlockconv(grey.get(), SmoothingHalfWidth(x), SmoothingHalfWidth(y)));
          smooth)
        grey = std::move(smooth);
  }
  // A page scanned or faxed a little askew: leptonica finds the angle on a reduced copy
  // and rotates back; a page it cannot measure is kept as it is.
  PixPointer straight(pixDeskew(grey.get(), 0));
  return straight ? std::move(straight) : std::move(grey);
}

}  // namespace quillomar
