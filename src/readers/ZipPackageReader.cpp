// SPDX-License-Identifier: GPL-3.0-or-later
// Tells the kind of a zip package from its entries and hands it to its reader.
#include "readers/FormatReaders.h"
#include "readers/zip/ZipPackages.h"

namespace quillomar {

ReadResult ReadZipPackage(std::string_view bytes, const ReadLimits& limits) {
  ZipArchive zip(bytes);
  if (!zip.ok()) return ReadResult::Failure(zip.failure());
  if (zip.Find("mimetype") || zip.Find("content.xml")) return ReadOdfPackage(zip, limits);
  if (zip.Find("_rels/.rels")) return ReadOoxmlPackage(zip, limits);
  return ReadResult::Failure("ZIP archive without a document");
}

}  // namespace quillomar
