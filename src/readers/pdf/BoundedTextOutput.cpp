// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/pdf/BoundedTextOutput.h"

namespace quillomar {

// Both counters start at zero and startPage resets them, so each page gets the full form and
// operation budgets.
BoundedTextOutput::BoundedTextOutput(std::size_t max_forms, std::size_t max_operations)
    : TextOutputDev(nullptr, false, 0, false, false),
      max_forms_(max_forms),
      max_operations_(max_operations) {}

// Resetting before the base class starts the page means exhausted() and too_many_forms() only
// describe the page drawn last.
void BoundedTextOutput::startPage(int page, GfxState* state, XRef* xref) {
  operations_ = 0;
  forms_ = 0;
  TextOutputDev::startPage(page, state, xref);
}

// Counted before the state is saved, together with characters, against max_operations_.
void BoundedTextOutput::saveState(GfxState* state) {
  ++operations_;
  TextOutputDev::saveState(state);
}

void BoundedTextOutput::drawChar(GfxState* state, double x, double y, double dx, double dy,
                                 double origin_x, double origin_y, CharCode code, int bytes,
                                 const Unicode* u, int length) {
  // Every character drawn costs one operation, whatever its length or code.
  ++operations_;
  TextOutputDev::drawChar(state, x, y, dx, dy, origin_x, origin_y, code, bytes, u, length);
}

}  // namespace quillomar
