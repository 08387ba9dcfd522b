// SPDX-License-Identifier: GPL-3.0-or-later
// One line on a terminal that says how far a slow document is ("scan.pdf: 12 of 40 pages,
// about 2 min left"), written over in place and cleared before anything else is written.
#pragma once

#include <cstdio>
#include <string>

namespace quillomar {

class ProgressLine {
 public:
  // Shows nothing unless `terminal` is one.
  explicit ProgressLine(std::FILE* terminal);
  bool shown() const { return terminal_ != nullptr; }
  void Show(const std::string& text);  // the same text again writes nothing
  void Clear();

 private:
  std::FILE* terminal_;
  bool showing_ = false;
  std::string shown_text_;  // what the line shows, when showing_: not written again
};

}  // namespace quillomar
