// SPDX-License-Identifier: GPL-3.0-or-later
// Tells a document's format from its first bytes and, for packages, from their content.
#pragma once

#include <string_view>

namespace quillomar {

enum class DocumentFormat {
  kEmpty,
  kZipPackage,    // Office Open XML, OpenDocument or a plain zip: decided by the package reader
  kCompoundFile,  // OLE2 compound file: Word 97-2003, Word 6/95, or another Office file
  kWord2,         // Word for Windows 1.x and 2.0
  kRtf,
  kXmlDocument,  // Word 2003 XML, flat OpenDocument, or another XML file
  kPdf,
  kWebPage,         // HTML
  kWebArchive,      // MHTML: a web page and its pictures in one MIME message
  kLegacyDocument,  // WordPerfect, Works, Write, Word for DOS, old Macintosh programs
  kPicture,         // PNG, JPEG, GIF, BMP, TIFF, WebP: read only when recognition is chosen
  kPlainText,
  kUnknownBinary,
};

struct DetectedFormat {
  DocumentFormat format;
  std::string_view description;  // what the file looks like, for refusals ("PNG image")
};

DetectedFormat DetectFormat(std::string_view bytes);

}  // namespace quillomar
