// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of each document family. Each takes the whole file's bytes and returns
// the main text or a reason; none throws for a bad document.
#pragma once

#include <string_view>

#include "readers/ReadLimits.h"
#include "readers/ReadResult.h"

namespace quillomar {

// Zip packages: Office Open XML word-processing documents and OpenDocument text.
ReadResult ReadZipPackage(std::string_view bytes, const ReadLimits& limits);
// OLE2 compound files: Word 97-2003 and Word 6/95 binary documents.
ReadResult ReadCompoundFile(std::string_view bytes, const ReadLimits& limits);
// Word for Windows 1.x and 2.0 documents, which are not compound files.
ReadResult ReadWord2(std::string_view bytes, const ReadLimits& limits);
// Rich Text Format.
ReadResult ReadRtf(std::string_view bytes, const ReadLimits& limits);
// Single-file XML documents: Word 2003 XML and flat OpenDocument text. Other XML is
// read as plain text.
ReadResult ReadXmlDocument(std::string_view bytes, const ReadLimits& limits);
// Web pages: HTML in any encoding a browser reads.
ReadResult ReadWebPage(std::string_view bytes, const ReadLimits& limits);
// Web archives (MHTML): the web page inside a multipart/related message.
ReadResult ReadWebArchive(std::string_view bytes, const ReadLimits& limits);
// Old word processors: WordPerfect, Works, Write, Word for DOS and old Macintosh
// programs, through libwpd, libwps and libmwaw.
ReadResult ReadLegacyDocument(std::string_view bytes, const ReadLimits& limits);
// Pictures (PNG, JPEG, TIFF, BMP, GIF, WebP), each page recognised by `limits.ocr`,
// which must be set.
ReadResult ReadPicture(std::string_view bytes, const ReadLimits& limits);
// PDF: the text of every page, reflowed into paragraphs; with `limits.ocr`, pages
// without text are recognised.
ReadResult ReadPdf(std::string_view bytes, const ReadLimits& limits);

}  // namespace quillomar
