// SPDX-License-Identifier: GPL-3.0-or-later
// Zip packages (Word 2007 and later, OpenDocument) and XML documents (Word 2003 XML, flat
// OpenDocument).
#include "readers/FormatDetection.h"
#include "readers/FormatReaders.h"
#include "readers/ReaderFamily.h"

namespace quillomar {
namespace {

ReadResult ReadPackage(std::string_view bytes, const ReadLimits& limits, const Detected& detected) {
  if (!detected) return OfAnotherFamily();
  switch (detected->format) {
    case DocumentFormat::kZipPackage:
      return ReadZipPackage(bytes, limits);
    case DocumentFormat::kXmlDocument:
      return ReadXmlDocument(bytes, limits);
    default:
      return OfAnotherFamily();
  }
}

}  // namespace

ReadResult ReadPackageFamily(std::string_view bytes, const ReadLimits& limits,
                             const Detected& detected) {
  return ReadWithinBudget(bytes, limits, detected, ReadPackage);
}

}  // namespace quillomar
