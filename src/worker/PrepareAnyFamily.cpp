// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdlib.h>
#include <time.h>

#include <utility>

#include "worker/LibraryFiles.h"
#include "worker/ReaderPreparation.h"

namespace quillomar {

void PrepareAnyFamily() {
  static bool prepared = false;
  if (std::exchange(prepared, true)) return;
  ServeLibraryFile("/etc/localtime");
  // Without TZ, glibc asks the file's status at every local time, to see whether it
  // changed; with TZ naming the same file, it reads it once.
  ::setenv("TZ", ":/etc/localtime", 0);
  ::tzset();
}

}  // namespace quillomar
