// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary output files that must not outlive an interrupted program: SIGINT, SIGTERM
// and SIGHUP, SIGPIPE and SIGXFSZ remove every registered file, then end the program as
// the signal would.
#pragma once

#include <signal.h>

#include <string>

namespace quillomar {

// Installs the handlers (once; later calls do nothing). The programs call it at start.
void RemoveTemporaryFilesOnSignals();

// Holds back those signals on this thread while alive, so a file is never
// created without being registered yet.
class CleanupSignalsHeld {
 public:
  CleanupSignalsHeld();
  ~CleanupSignalsHeld();
  CleanupSignalsHeld(const CleanupSignalsHeld&) = delete;
  CleanupSignalsHeld& operator=(const CleanupSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Registers `path` until Forget is called with the returned slot; -1 when no slot is
// free or the path is too long to keep (the file is then left to the normal cleanup).
int RememberTemporaryFile(const std::string& path);
void ForgetTemporaryFile(int slot);

}  // namespace quillomar
