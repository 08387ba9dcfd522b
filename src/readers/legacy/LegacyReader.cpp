// SPDX-License-Identifier: GPL-3.0-or-later
// Old word-processor documents (WordPerfect, Works, Write, Word for DOS, old Macintosh
// programs, AbiWord): the library that recognises the document reads it into a text collector.
#include <libabw/libabw.h>
#include <libwpd/libwpd.h>
#include <libwps/libwps.h>
#include <libmwaw/libmwaw.hxx>

#include <new>

#include "readers/FormatReaders.h"
#include "readers/legacy/LegacyDetection.h"
#include "readers/legacy/LegacyInput.h"
#include "readers/legacy/LegacyTextCollector.h"

namespace quillomar {
namespace {

// Each library's result, as whether the document was read.
bool ParseWith(const legacy::Detection& found, librevenge::RVNGInputStream& input,
               legacy::TextCollector& collector) {
  switch (found.library) {
    case legacy::Library::kWordPerfect:
      return libwpd::WPDocument::parse(&input, &collector, nullptr) == libwpd::WPD_OK;
    case legacy::Library::kWorks:
      return libwps::WPSDocument::parse(&input, &collector, "", found.encoding) == libwps::WPS_OK;
    case legacy::Library::kMacintosh:
      return MWAWDocument::parse(&input, &collector) == MWAWDocument::MWAW_R_OK;
    case legacy::Library::kAbiWord:
      return libabw::AbiDocument::parse(&input, &collector);
    case legacy::Library::kNone:
      break;
  }
  return false;
}

// libwpd's own exceptions derive from nothing standard; the libraries catch their own,
// and anything that still escapes is a document they could not read.
bool Parse(const legacy::Detection& found, librevenge::RVNGInputStream& input,
           legacy::TextCollector& collector) {
  try {
    return ParseWith(found, input, collector);
  } catch (const std::bad_alloc&) {
    throw;  // reported as running out of memory
  } catch (...) {
    return false;
  }
}

}  // namespace

ReadResult ReadLegacyDocument(std::string_view bytes, const ReadLimits& limits) {
  const legacy::Detection found = legacy::DetectLegacyDocument(bytes);
  if (found.library == legacy::Library::kNone)
    return ReadResult::Failure("not a word-processor document this program knows");
  const std::string description(found.description);
  if (found.encrypted) return ReadResult::Failure(kEncryptedReason);
  if (!found.text) return ReadResult::Failure(description);
  auto input = legacy::MakeInput(bytes);
  legacy::TextCollector collector(limits.max_text_bytes);
  if (!input || !Parse(found, *input, collector))
    return ReadResult::Failure("damaged " + description);
  if (collector.overflowed()) return ReadResult::Failure(TextTooLargeReason(limits));
  return ReadResult::Text(collector.Text(limits.parts == DocumentParts::kAll));
}

}  // namespace quillomar
