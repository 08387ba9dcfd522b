// SPDX-License-Identifier: GPL-3.0-or-later
// Tells a document's format from its first bytes and, for packages, from their content.
#pragma once

#include <optional>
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

// The description of a binary file that neither a signature nor the old word
// processors' libraries recognise.
inline constexpr std::string_view kUnrecognisedBinary = "binary file of unknown format";

// The format as far as the bytes tell it without asking the old word processors'
// libraries (FormatSignatures.cpp); nothing for a binary file that only they can
// recognise or refuse.
std::optional<DetectedFormat> DetectFormatBySignature(std::string_view bytes);

}  // namespace quillomar
