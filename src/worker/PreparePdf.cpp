// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/ReaderFamily.h"
#include "readers/pdf/TextPdf.h"
#include "worker/LibraryFiles.h"
#include "worker/ReaderPreparation.h"

namespace quillomar {

void PreparePdfFamily() {
  PrepareAnyFamily();
  PrepareUnicodeConverters();
  // Poppler reads its data folders when it makes its settings, at the first document it
  // opens, and keeps them for the reader's life; it opens a CMap or a CID font's encoding
  // when a page first uses it: those files are served from descriptors opened now. Fonts
  // a PDF names but does not hold need no file for their text: fontconfig's look-up is
  // refused and poppler reads on.
  ServeLibraryFilesUnder(QUILLOMAR_POPPLER_DATA_DIR);
  // The first page read makes those settings and sets up what poppler's text output keeps
  // for later pages.
  ReadDetecting<ReadPdfFamily>(MakeTextPdf({{{72, 72, 12, "212-555-0147"}}}), ReadLimits{});
}

}  // namespace quillomar
