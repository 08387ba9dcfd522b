// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/pdf/PdfLibrary.h"

#include <poppler-document.h>

#include <memory>
#include <string>

#include "readers/pdf/TextPdf.h"

namespace quillomar {

// The statics are built on the first call only, and the kept document is never released before the
// process exits, so poppler's count of open documents never falls to zero.
void KeepPdfLibraryReady() {
  static const std::string bytes = MakeTextPdf({{{72, 72, 12, "212-555-0147"}}});
  static const std::unique_ptr<poppler::document> kept(
      poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
}

}  // namespace quillomar
