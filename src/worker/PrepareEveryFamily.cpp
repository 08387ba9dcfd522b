// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/ReaderPreparation.h"

namespace quillomar {

// Runs each family's preparation in turn; PrepareAnyFamily's static flag lets only the first call
// do its time-zone work.
void PrepareEveryFamily() {
  PrepareTextFamily();
  PreparePackageFamily();
  PrepareCompoundFamily();
  PreparePdfFamily();
  PrepareLegacyFamily();
}

}  // namespace quillomar
