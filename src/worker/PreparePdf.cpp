// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/ReaderFamily.h"
#include "readers/pdf/PdfLibrary.h"
#include "readers/pdf/TextPdf.h"
#include "worker/LibraryFiles.h"
#include "worker/ReaderPreparation.h"

namespace quillomar {

void PreparePdfFamily() {
  PrepareAnyFamily();
  PrepareUnicodeConverters();
  // Poppler reads its data folders when its first document opens, and opens a CMap or a
  // CID font's encoding when a page first uses it: those files are served from
  // descriptors opened now. Fonts a PDF names but does not hold need no file for their
  // text: fontconfig's look-up is refused and poppler reads on.
  KeepPdfLibraryReady();
  ServeLibraryFilesUnder(QUILLOMAR_POPPLER_DATA_DIR);
  // The first page read sets up what poppler's text output keeps for later pages.
  ReadDetecting<ReadPdfFamily>(MakeTextPdf({{{72, 72, 12, "212-555-0147"}}}), ReadLimits{});
}

}  // namespace quillomar
