// SPDX-License-Identifier: GPL-3.0-or-later
#include <utility>

#include "worker/LibraryFiles.h"
#include "worker/ReaderPreparation.h"

namespace quillomar {

void PrepareAnyFamily() {
  static bool prepared = false;
  if (std::exchange(prepared, true)) return;
  ServeLibraryFile("/etc/localtime");
}

}  // namespace quillomar
