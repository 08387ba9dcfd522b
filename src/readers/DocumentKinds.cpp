// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/DocumentKinds.h"

#include <array>

namespace quillomar {
namespace {

// Kinds in the order DocumentKindPatterns lists their patterns. Extensions are separated by single
// spaces and MIME types by ';'. An empty string means none, so Word for Windows 1.x/2.0 and the
// MacWrite kind add no pattern. Several kinds share a DocumentFormat: Word 2007 and OpenDocument
// Text are both kZipPackage, so the format alone does not tell which kind a file is.
constexpr std::array kKinds = {
    DocumentKind{"Word 2007 and later", DocumentFormat::kZipPackage, "docx docm dotx dotm",
                 "application/vnd.openxmlformats-officedocument.wordprocessingml.document;"
                 "application/vnd.openxmlformats-officedocument.wordprocessingml.template;"
                 "application/vnd.ms-word.document.macroEnabled.12;"
                 "application/vnd.ms-word.template.macroEnabled.12"},
    DocumentKind{"Word 97-2003, Word 6.0/95", DocumentFormat::kCompoundFile, "doc dot",
                 "application/msword;application/msword-template"},
    DocumentKind{"Rich Text Format", DocumentFormat::kRtf, "rtf", "application/rtf;text/rtf"},
    DocumentKind{"OpenDocument Text", DocumentFormat::kZipPackage, "odt ott",
                 "application/vnd.oasis.opendocument.text;"
                 "application/vnd.oasis.opendocument.text-template"},
    DocumentKind{"Flat OpenDocument Text", DocumentFormat::kXmlDocument, "fodt",
                 "application/vnd.oasis.opendocument.text-flat-xml"},
    DocumentKind{"Word 2003 XML", DocumentFormat::kXmlDocument, "xml", ""},
    DocumentKind{"PDF", DocumentFormat::kPdf, "pdf", "application/pdf"},
    DocumentKind{"Web page", DocumentFormat::kWebPage, "htm html", "text/html"},
    DocumentKind{"Web archive", DocumentFormat::kWebArchive, "mht mhtml",
                 "application/x-mimearchive"},
    DocumentKind{"Word for Windows 1.x and 2.0", DocumentFormat::kWord2, "", ""},
    DocumentKind{"WordPerfect", DocumentFormat::kLegacyDocument, "wpd wp wp5 wp6",
                 "application/vnd.wordperfect;application/x-wordperfect"},
    DocumentKind{"Works", DocumentFormat::kLegacyDocument, "wps", "application/vnd.ms-works"},
    DocumentKind{"Write", DocumentFormat::kLegacyDocument, "wri", "application/x-mswrite"},
    DocumentKind{"MacWrite and other old Macintosh documents", DocumentFormat::kLegacyDocument, "",
                 "application/x-macwrite"},
    DocumentKind{"AbiWord", DocumentFormat::kLegacyDocument, "abw", "application/x-abiword"},
    DocumentKind{"Plain text", DocumentFormat::kPlainText, "txt", ""},
};

}  // namespace

// A span over the static table, so it stays valid for the program's whole run.
std::span<const DocumentKind> DocumentKinds() {
  return kKinds;
}

std::string DocumentKindPatterns() {
  std::string patterns;
  for (const DocumentKind& kind : kKinds) {
    std::string_view rest = kind.extensions;
    // Takes one extension per pass: "doc dot" gives "*.doc" and then "*.dot". A kind with no
    // extensions skips the loop.
    while (!rest.empty()) {
      const std::size_t space = rest.find(' ');
      // The ';' goes before every pattern but the first, so the list neither starts nor ends with
      // one.
      if (!patterns.empty()) patterns += ';';
      patterns += "*.";
      patterns += rest.substr(0, space);
      // On the last extension, substr(0, npos) above took the whole rest, and emptying rest ends
      // the loop.
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
  }
  return patterns;
}

}  // namespace quillomar
