// SPDX-License-Identifier: GPL-3.0-or-later
// Poppler's text output, counting what a page costs to draw. A page can draw a form that
// draws another form ten times, and so on (poppler stops at 100 levels): a small file
// then costs billions of drawing steps. Forms drawn are counted (in the page, in other
// forms, in Type 3 glyphs), and saved graphics states and characters; past either budget
// no further form is drawn, so the page ends soon after, and the reader refuses the
// document. Forms have the smaller budget: each form drawn loads its fonts again, and
// poppler's text page looks a font up among all those it has seen, so their cost grows
// with their square. Patterns need no budget: poppler skips pattern fills when it only
// extracts text.
#pragma once

#include <TextOutputDev.h>

#include <cstddef>

namespace quillomar {

class BoundedTextOutput : public TextOutputDev {
 public:
  BoundedTextOutput(std::size_t max_forms, std::size_t max_operations);

  // Whether the page drawn last went over its budget.
  bool exhausted() const { return too_many_forms() || operations_ > max_operations_; }
  bool too_many_forms() const { return forms_ > max_forms_; }

  void startPage(int page, GfxState* state, XRef* xref) override;
  // Each q operator, form and Type 3 glyph saves the graphics state.
  void saveState(GfxState* state) override;
  void drawChar(GfxState* state, double x, double y, double dx, double dy, double origin_x,
                double origin_y, CharCode code, int bytes, const Unicode* u, int length) override;
  // Asked before each form is drawn. Past the budget a form is "drawn" by this device,
  // which draws nothing.
  bool useDrawForm() override {
    ++forms_;
    return exhausted();
  }

 private:
  const std::size_t max_forms_;
  const std::size_t max_operations_;
  std::size_t forms_ = 0;       // forms drawn
  std::size_t operations_ = 0;  // saved states and characters
};

}  // namespace quillomar
