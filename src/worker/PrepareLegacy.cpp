// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/ReaderPreparation.h"

namespace quillomar {

// libwpd, libwps and libmwaw open no files and load no converters while they read.
void PrepareLegacyFamily() {
  PrepareAnyFamily();
}

}  // namespace quillomar
