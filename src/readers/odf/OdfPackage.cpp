// SPDX-License-Identifier: GPL-3.0-or-later
// OpenDocument packages (.odt, .ott): the mimetype entry names the kind of document,
// content.xml holds the body and styles.xml the master pages' headers and footers.
#include <array>

#include "readers/ReadResult.h"
#include "readers/odf/OdfBodyText.h"
#include "readers/zip/ZipPackages.h"

namespace quillomar {
namespace {

struct PackageKind {
  std::string_view mimetype_prefix;
  std::string_view description;
};

constexpr std::array<PackageKind, 10> kOtherPackages{{
    {"application/vnd.oasis.opendocument.spreadsheet", "OpenDocument spreadsheet"},
    {"application/vnd.oasis.opendocument.presentation", "OpenDocument presentation"},
    {"application/vnd.oasis.opendocument.graphics", "OpenDocument drawing"},
    {"application/vnd.oasis.opendocument.chart", "OpenDocument chart"},
    {"application/vnd.oasis.opendocument.formula", "OpenDocument formula"},
    {"application/vnd.oasis.opendocument.image", "OpenDocument image"},
    {"application/vnd.oasis.opendocument.base", "OpenDocument database"},
    {"application/vnd.sun.xml.writer", "OpenOffice.org 1 text document: not supported"},
    {"application/vnd.sun.xml", "OpenOffice.org 1 document"},
    {"application/epub+zip", "EPUB book"},
}};

constexpr std::string_view kTextMimetype = "application/vnd.oasis.opendocument.text";

// A package whose parts are encrypted lists the encryption in its manifest.
bool IsEncrypted(const ZipArchive& zip, const ReadLimits& limits) {
  if (!zip.Find("META-INF/manifest.xml")) return false;
  ZipPart manifest = zip.Read("META-INF/manifest.xml", limits);
  return manifest.ok() && manifest.data.find("encryption-data") != std::string::npos;
}

ReadResult NoDocument() {
  return ReadResult::Failure("ZIP archive without a document");
}

// The master pages and the styles that name them from styles.xml, added to `parts`. A
// styles.xml that cannot be read (damaged, too large, not well-formed, nested too deeply) is
// passed over with its headers and footers: the rest of the document still reads. Only
// its text beyond the document's budget refuses the document, as in any other part.
void ReadStyles(const ZipArchive& zip, const ReadLimits& limits, OdfParts& parts) {
  if (!zip.Find("styles.xml")) return;
  ZipPart styles = zip.Read("styles.xml", limits);
  if (!styles.ok()) return;
  OdfParts from_styles;
  from_styles.budget = parts.budget;
  auto choose = [&](const XmlName& root) -> std::unique_ptr<TextSink> {
    if (!root.Is(XmlNamespace::kOdfOffice, "document-styles")) return nullptr;
    return NewOdfStylesSink(limits, from_styles);
  };
  bool read = StreamDocument(styles.data, WhiteSpaceText::kAll, choose, NoDocument).ok();
  // The text of a part passed over is dropped, but an overrun budget still refuses.
  if (read || from_styles.budget.Over()) parts.budget = from_styles.budget;
  if (!read) return;
  for (OdfMasterPage& page : from_styles.master_pages)
    parts.master_pages.push_back(std::move(page));
  for (std::string& name : from_styles.named_master_pages)
    parts.named_master_pages.push_back(std::move(name));
}

// The main text of content.xml, then the parts of content.xml and styles.xml.
ReadResult ReadEveryPart(const ZipArchive& zip, const ZipPart& content, const ReadLimits& limits) {
  OdfParts parts;
  auto choose = [&](const XmlName& root) -> std::unique_ptr<TextSink> {
    if (!root.Is(XmlNamespace::kOdfOffice, "document-content")) return nullptr;
    return NewOdfContentSink(limits, content.data.size(), parts);
  };
  ReadResult result = StreamDocument(content.data, WhiteSpaceText::kAll, choose, NoDocument);
  if (!result.ok()) return result;
  ReadStyles(zip, limits, parts);
  if (parts.budget.Over()) return ReadResult::Failure(TextTooLargeReason(limits));
  parts.AppendTo(result.text);
  return result;
}

}  // namespace

ReadResult ReadOdfPackage(const ZipArchive& zip, const ReadLimits& limits) {
  if (zip.Find("mimetype")) {
    ReadLimits small = limits;
    small.max_part_bytes = 1024;
    ZipPart mimetype = zip.Read("mimetype", small);
    if (!mimetype.ok()) {  // encrypted, damaged, or far too long for a media type
      bool too_long = mimetype.failure.starts_with("document part");
      return ReadResult::Failure(too_long ? "ZIP archive without a document" : mimetype.failure);
    }
    if (!mimetype.data.starts_with(kTextMimetype)) {
      for (const PackageKind& kind : kOtherPackages)
        if (mimetype.data.starts_with(kind.mimetype_prefix))
          return ReadResult::Failure(std::string(kind.description));
      return ReadResult::Failure("ZIP archive without a document");
    }
  }
  if (!zip.Find("content.xml")) return ReadResult::Failure("ZIP archive without a document");
  if (IsEncrypted(zip, limits)) return ReadResult::Failure(kEncryptedReason);
  ZipPart content = zip.Read("content.xml", limits);
  if (!content.ok()) return ReadResult::Failure(content.failure);
  if (limits.parts == DocumentParts::kAll) return ReadEveryPart(zip, content, limits);
  auto choose = [&](const XmlName& root) -> std::unique_ptr<TextSink> {
    if (!root.Is(XmlNamespace::kOdfOffice, "document-content")) return nullptr;
    return NewOdfDocumentSink(limits, content.data.size());
  };
  return StreamDocument(content.data, WhiteSpaceText::kAll, choose,
                        [] { return ReadResult::Failure("ZIP archive without a document"); });
}

}  // namespace quillomar
