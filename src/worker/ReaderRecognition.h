// SPDX-License-Identifier: GPL-3.0-or-later
// Recognition of scanned pages in a reader process: Tesseract's trained data is read while
// files can still be opened, before the filter goes on. A reader started without
// languages never loads it.
#pragma once

namespace quillomar {

class OcrEngine;

// The engine for `languages` ("eng+deu"), loaded and tried once on a small page so that
// nothing is left to open later; nothing when `languages` is empty or null. Ends the
// process (exit 5, the reason on standard error) when the data cannot be loaded.
OcrEngine* PrepareRecognition(const char* languages);

}  // namespace quillomar
