// SPDX-License-Identifier: GPL-3.0-or-later
// Compound files: Word binary documents are read, and Works documents through libwps; the
// other kinds are named in the refusal so the user knows what was listed.
#include <algorithm>
#include <array>

#include "readers/FormatReaders.h"
#include "readers/compound/CompoundFile.h"
#include "readers/legacy/LegacyDetection.h"
#include "readers/word/WordBinaryReader.h"

namespace quillomar {
namespace {

struct KnownStream {
  const char* name;
  const char* description;
};

// Streams or storages that tell what another kind of compound file is.
constexpr std::array<KnownStream, 11> kKnownStreams{{
    {"EncryptedPackage", kEncryptedReason},  // password-protected Office Open XML
    {"Workbook", "Excel workbook"},
    {"Book", "Excel workbook"},
    {"PowerPoint Document", "PowerPoint presentation"},
    {"VisioDocument", "Visio drawing"},
    {"Quill", "Publisher document"},
    {"MatOST", "Works document"},
    {"WksSSWorkBook", "Works spreadsheet"},
    {"__properties_version1.0", "Outlook message"},
    {"Catalog", "thumbnail cache"},
    {"HwpSummaryInformation", "Hangul word processor document"},
}};

// The class identifier of Windows Installer packages, {000C1084-0000-0000-C000-000000000046}.
constexpr std::array<std::uint8_t, 16> kInstallerClassId{
    0x84, 0x10, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

std::string DescribeOtherCompoundFile(const CompoundFile& file) {
  for (const KnownStream& known : kKnownStreams)
    if (file.HasRootEntry(known.name)) return known.description;
  if (auto id = file.RootClassId(); id && *id == kInstallerClassId)
    return "Windows Installer package";
  return "OLE2 compound file without a Word document";
}

}  // namespace

ReadResult ReadCompoundFile(std::string_view bytes, const ReadLimits& limits) {
  std::string failure;
  std::unique_ptr<CompoundFile> file = CompoundFile::Open(bytes, failure);
  if (!file) return ReadResult::Failure(failure);
  if (!file->HasRootEntry("WordDocument")) {
    // libgsf leaves out a directory entry it finds damaged.
    if (file->directory_shape().word_document_at_root)
      return ReadResult::Failure("damaged document: WordDocument stream unreadable");
    // Works 4 and later keep their text in compound files of their own, which libwps reads.
    if (file->HasRootEntry("MatOST") || file->HasRootEntry("CONTENTS"))
      if (legacy::DetectLegacyDocument(bytes).library == legacy::Library::kWorks)
        return ReadLegacyDocument(bytes, limits);
    return ReadResult::Failure(DescribeOtherCompoundFile(*file));
  }
  // No stream holds more than the whole file.
  std::size_t max_stream_bytes = std::min(bytes.size(), limits.max_part_bytes);
  return ReadWordBinary(*file, max_stream_bytes, limits);
}

}  // namespace quillomar
