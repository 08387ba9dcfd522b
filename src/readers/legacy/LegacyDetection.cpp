// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/legacy/LegacyDetection.h"

#include <libabw/libabw.h>
#include <librevenge-stream/librevenge-stream.h>
#include <libwpd/libwpd.h>
#include <libwps/libwps.h>
#include <libmwaw/libmwaw.hxx>

#include <algorithm>
#include <new>

#include "readers/legacy/AbiWordSignature.h"
#include "readers/legacy/LegacyInput.h"

namespace quillomar::legacy {
namespace {

// WordPerfect 5.x and later (and Mac WordPerfect 3) begin with this.
constexpr std::string_view kWordPerfectMagic = "\xFFWPC";

// WordPerfect 1.x and 4.2 have no such mark: libwpd tells them by walking the whole file
// for well-formed function groups (codes 0xC0 to 0xFE, each closed by the same code).
// A short binary file without any group passes that walk too, so one group at least is
// asked for.
bool HasFunctionGroup(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 0xC0 && code <= 0xFE;
  });
}

Detection DetectWordPerfect(std::string_view bytes, librevenge::RVNGInputStream& input) {
  const bool marked = bytes.starts_with(kWordPerfectMagic);
  if (!marked && !HasFunctionGroup(bytes)) return {};
  switch (libwpd::WPDocument::isFileFormatSupported(&input)) {
    case libwpd::WPD_CONFIDENCE_NONE:
      return {};
    case libwpd::WPD_CONFIDENCE_EXCELLENT:
      return {Library::kWordPerfect, "WordPerfect document", true, false};
    default:
      // Unmarked files are only ever guessed, and a guess of encryption is no guess.
      if (!marked) return {};
      return {Library::kWordPerfect, "WordPerfect document", true, true};
  }
}

std::string_view DescribeWorks(libwps::WPSCreator creator, libwps::WPSKind kind) {
  if (kind != libwps::WPS_TEXT) return "Works or Lotus spreadsheet or database";
  switch (creator) {
    case libwps::WPS_MSWRITE:
      return "Write document";
    case libwps::WPS_DOSWORD:
      return "Word for DOS document";
    case libwps::WPS_MSWORKS:
      return "Works document";
    default:
      return "DOS word-processor document";
  }
}

Detection DetectWorks(std::string_view, librevenge::RVNGInputStream& input) {
  libwps::WPSKind kind = libwps::WPS_TEXT;
  libwps::WPSCreator creator = libwps::WPS_MSWORKS;
  bool needs_encoding = false;
  auto confidence =
      libwps::WPSDocument::isFileFormatSupported(&input, kind, creator, needs_encoding);
  if (confidence == libwps::WPS_CONFIDENCE_NONE) return {};
  Detection found{Library::kWorks, DescribeWorks(creator, kind), kind == libwps::WPS_TEXT,
                  confidence == libwps::WPS_CONFIDENCE_SUPPORTED_ENCRYPTION};
  // Write ran on Windows, whose Western code page is 1252; libwps would guess 850 or
  // 1250. Files of DOS programs keep libwps's guess.
  if (needs_encoding && creator == libwps::WPS_MSWRITE) found.encoding = "CP1252";
  return found;
}

std::string_view DescribeMacintosh(MWAWDocument::Kind kind) {
  return kind == MWAWDocument::MWAW_K_TEXT ? "Macintosh word-processor document"
                                           : "Macintosh drawing, spreadsheet or database";
}

Detection DetectMacintosh(std::string_view, librevenge::RVNGInputStream& input) {
  MWAWDocument::Type type = MWAWDocument::MWAW_T_UNKNOWN;
  MWAWDocument::Kind kind = MWAWDocument::MWAW_K_UNKNOWN;
  switch (MWAWDocument::isFileFormatSupported(&input, type, kind)) {
    case MWAWDocument::MWAW_C_NONE:
      return {};
    case MWAWDocument::MWAW_C_EXCELLENT:
      return {Library::kMacintosh, DescribeMacintosh(kind), kind == MWAWDocument::MWAW_K_TEXT,
              false};
    default:
      return {Library::kMacintosh, DescribeMacintosh(kind), kind == MWAWDocument::MWAW_K_TEXT,
              true};
  }
}

// libabw's own check would parse the document twice; its parse tells a damaged one.
Detection DetectAbiWord(std::string_view bytes, librevenge::RVNGInputStream&) {
  if (!LooksLikeAbiWord(bytes)) return {};
  return {Library::kAbiWord, "AbiWord document", true, false};
}

}  // namespace

Detection DetectLegacyDocument(std::string_view bytes) {
  auto input = MakeInput(bytes);
  if (!input) return {};
  for (auto detect : {DetectWordPerfect, DetectWorks, DetectMacintosh, DetectAbiWord}) {
    input->seek(0, librevenge::RVNG_SEEK_SET);
    try {
      if (Detection found = detect(bytes, *input); found.library != Library::kNone) return found;
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {  // a library that throws on these bytes does not recognise them
    }
  }
  // Write and Word for DOS files that libwps does not take are damaged ones: named so,
  // rather than as a binary file of unknown format.
  if (bytes.starts_with("\x31\xBE") || bytes.starts_with("\x32\xBE"))
    return {Library::kWorks, "Write or Word for DOS document", true, false};
  return {};
}

}  // namespace quillomar::legacy
