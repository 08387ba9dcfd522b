// SPDX-License-Identifier: GPL-3.0-or-later
// Poppler reads its data folders (CMaps, encodings) each time its first open document is
// created, and forgets them when the last one is closed. A reader process keeps one
// small document open for its whole life, so the folders are read once, before its
// sandbox closes them.
#pragma once

namespace quillomar {

// Opens the kept document (once; later calls do nothing).
void KeepPdfLibraryReady();

}  // namespace quillomar
