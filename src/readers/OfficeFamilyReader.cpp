// SPDX-License-Identifier: GPL-3.0-or-later
// Zip packages (Word 2007 and later, OpenDocument), compound files (Word 97-2003, Word
// 6/95) and XML documents (Word 2003 XML, flat OpenDocument).
#include "readers/FormatDetection.h"
#include "readers/FormatReaders.h"
#include "readers/ReaderFamily.h"

namespace quillomar {
namespace {

ReadResult ReadOffice(std::string_view bytes, const ReadLimits& limits, const Detected& detected) {
  if (!detected) return OfAnotherFamily();
  switch (detected->format) {
    case DocumentFormat::kZipPackage:
      return ReadZipPackage(bytes, limits);
    case DocumentFormat::kCompoundFile:
      return ReadCompoundFile(bytes, limits);
    case DocumentFormat::kXmlDocument:
      return ReadXmlDocument(bytes, limits);
    default:
      return OfAnotherFamily();
  }
}

}  // namespace

ReadResult ReadOfficeFamily(std::string_view bytes, const ReadLimits& limits,
                            const Detected& detected) {
  return ReadWithinBudget(bytes, limits, detected, ReadOffice);
}

}  // namespace quillomar
