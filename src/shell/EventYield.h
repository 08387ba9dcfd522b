// SPDX-License-Identifier: GPL-3.0-or-later
// The yield of the window's long commands to the event loop. Commands call it often
// (per document, row, folder or word); it lets events through only when some
// milliseconds have passed, so the window stays responsive without a long run paying for
// the event loop at every word. Once the program is ending it does nothing and says so.
#pragma once

#include <QElapsedTimer>
#include <chrono>

namespace quillomar {

class EventYield {
 public:
  explicit EventYield(std::chrono::milliseconds interval = std::chrono::milliseconds(10))
      : interval_(interval) {}

  // False once the program is ending: the caller stops at once.
  bool Yield();
  void SetEnding() { ending_ = true; }
  bool ending() const { return ending_; }
  int passes() const { return passes_; }

 private:
  std::chrono::milliseconds interval_;
  QElapsedTimer since_last_;
  bool ending_ = false;
  int passes_ = 0;  // times the event loop actually ran
};

}  // namespace quillomar
