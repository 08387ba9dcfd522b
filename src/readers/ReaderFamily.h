// SPDX-License-Identifier: GPL-3.0-or-later
// Formats grouped by the libraries that read them, so that a reader process loads and
// prepares only one group's: starting one that loads them all costs more than reading a
// small document. A document's family is told from its first bytes, as its format is,
// without asking any library.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "readers/FormatDetection.h"
#include "readers/ReadLimits.h"
#include "readers/ReadResult.h"

namespace quillomar {

enum class ReaderFamily {
  kText,      // plain text, RTF, Word 1.x/2.0, web pages and archives; refusals by signature
  kPackage,   // zip packages (Word 2007, OpenDocument) and XML (Word 2003 XML, flat ODF)
  kCompound,  // compound files: Word 97-2003 and 6/95, and Works documents in one
  kPdf,
  kLegacy,  // other binary files: WordPerfect, Works, Write, old Macintosh formats
};

inline constexpr std::array<ReaderFamily, 5> kReaderFamilies = {
    ReaderFamily::kText, ReaderFamily::kPackage, ReaderFamily::kCompound, ReaderFamily::kPdf,
    ReaderFamily::kLegacy};

ReaderFamily FamilyOf(std::string_view bytes);
// The family of what DetectFormatBySignature told.
ReaderFamily FamilyOf(const std::optional<DetectedFormat>& detected);

// "text", "package", "compound", "pdf", "legacy": the end of the family's reader program's name.
std::string_view FamilyName(ReaderFamily family);

// Each family's reader, as ReadDocumentBytes reads a document of that family; one file
// each, so that a program that calls one links only that family's libraries. A
// document of another family is refused. `detected` is what DetectFormatBySignature
// told of `bytes`, when the caller has asked already.
using Detected = std::optional<DetectedFormat>;
ReadResult ReadTextFamily(std::string_view bytes, const ReadLimits& limits,
                          const Detected& detected);
ReadResult ReadPackageFamily(std::string_view bytes, const ReadLimits& limits,
                             const Detected& detected);
ReadResult ReadCompoundFamily(std::string_view bytes, const ReadLimits& limits,
                              const Detected& detected);
ReadResult ReadPdfFamily(std::string_view bytes, const ReadLimits& limits,
                         const Detected& detected);
ReadResult ReadLegacyFamily(std::string_view bytes, const ReadLimits& limits,
                            const Detected& detected);
template <ReadResult (*read)(std::string_view, const ReadLimits&, const Detected&)>
ReadResult ReadDetecting(std::string_view bytes, const ReadLimits& limits) {
  return read(bytes, limits, DetectFormatBySignature(bytes));
}

// What every family's reader shares: the document's text budget applied to `limits`,
// and an exception of `read` turned into a reason.
using FamilyRead = ReadResult (*)(std::string_view, const ReadLimits&, const Detected&);
ReadResult ReadWithinBudget(std::string_view bytes, const ReadLimits& limits,
                            const Detected& detected, FamilyRead read);

// The reason a family's reader gives for a document of another family (the run never
// sends one).
ReadResult OfAnotherFamily();

}  // namespace quillomar
