// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/EventYield.h"

#include <QCoreApplication>

namespace quillomar {

bool EventYield::Yield() {
  if (ending_) return false;
  // A timer that has never started is invalid, so the first call runs events at once.
  if (!since_last_.isValid() || since_last_.elapsed() >= interval_.count()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ++passes_;
    since_last_.restart();
  }
  // processEvents can run closeEvent, which sets ending_, so the flag is checked again here.
  return !ending_;
}

}  // namespace quillomar
