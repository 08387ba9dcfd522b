// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/ReaderFamily.h"

#include <new>
#include <optional>

#include "readers/FormatDetection.h"

namespace quillomar {

ReaderFamily FamilyOf(std::string_view bytes) {
  // Classifies by the file's signature alone.
  return FamilyOf(DetectFormatBySignature(bytes));
}

ReaderFamily FamilyOf(const std::optional<DetectedFormat>& detected) {
  // When nothing is detected, the document goes to the legacy family, as a detected legacy
  // document does; formats without a case of their own go to the text family.
  if (!detected) return ReaderFamily::kLegacy;
  switch (detected->format) {
    case DocumentFormat::kZipPackage:
    case DocumentFormat::kXmlDocument:
      return ReaderFamily::kPackage;
    case DocumentFormat::kCompoundFile:
      return ReaderFamily::kCompound;
    case DocumentFormat::kPdf:
      return ReaderFamily::kPdf;
    case DocumentFormat::kLegacyDocument:
      return ReaderFamily::kLegacy;
    default:
      return ReaderFamily::kText;
  }
}

std::string_view FamilyName(ReaderFamily family) {
  switch (family) {
    case ReaderFamily::kPackage:
      return "package";
    case ReaderFamily::kCompound:
      return "compound";
    case ReaderFamily::kPdf:
      return "pdf";
    case ReaderFamily::kLegacy:
      return "legacy";
    case ReaderFamily::kText:
      break;
  }
  // kText and any value outside the listed cases end here.
  return "text";
}

ReadResult ReadWithinBudget(std::string_view bytes, const ReadLimits& document_limits,
                            const Detected& detected, FamilyRead read) {
  ReadLimits limits = document_limits;
  // The budget is the smaller of the caller's and the file's: a 10 KB file gets the 1 MiB floor,
  // and a 4 MiB file gets 256 MiB.
  limits.max_text_bytes = std::min(limits.max_text_bytes, TextBudgetFor(bytes.size()));
  try {
    return read(bytes, limits, detected);
  } catch (const std::bad_alloc&) {
    return ReadResult::Failure("not enough memory to read the document");
  } catch (const std::exception& e) {
    return ReadResult::Failure(std::string("damaged document: ") + e.what());
  }
}

ReadResult OfAnotherFamily() {
  // The failure each family's reader gives for a format that belongs to another family.
  return ReadResult::Failure("not a document this reader process reads");
}

}  // namespace quillomar
