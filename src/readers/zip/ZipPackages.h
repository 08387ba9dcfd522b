// SPDX-License-Identifier: GPL-3.0-or-later
// The two kinds of zip package that hold word-processing documents.
#pragma once

#include "readers/ReadLimits.h"
#include "readers/ReadResult.h"
#include "readers/zip/ZipArchive.h"

namespace quillomar {

// Office Open XML: the main part is found through the package relationships.
ReadResult ReadOoxmlPackage(const ZipArchive& zip, const ReadLimits& limits);

// OpenDocument: content.xml, after the mimetype entry (if any) says what the package is.
ReadResult ReadOdfPackage(const ZipArchive& zip, const ReadLimits& limits);

}  // namespace quillomar
