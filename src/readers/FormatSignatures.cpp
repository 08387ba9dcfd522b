// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/FormatDetection.h"

#include <algorithm>
#include <array>

#include "readers/legacy/AbiWordSignature.h"
#include "readers/web/MhtmlArchive.h"
#include "readers/web/WebPageDetection.h"

namespace quillomar {
namespace {

bool StartsWith(std::string_view bytes, std::string_view magic) {
  return bytes.substr(0, magic.size()) == magic;
}

struct KnownBinary {
  std::string_view magic;
  std::string_view description;
  DocumentFormat format = DocumentFormat::kUnknownBinary;
};

constexpr auto kPicture = DocumentFormat::kPicture;

// Pictures, and formats that are certainly not documents, named so the user knows what
// was listed.
constexpr std::array<KnownBinary, 16> kKnownBinaries{{
    {"\x89PNG", "PNG image", kPicture},
    {"%PDF", "PDF document"},
    {"\xFF\xD8\xFF", "JPEG image", kPicture},
    {"GIF8", "GIF image", kPicture},
    {"BM", "BMP image", kPicture},
    {std::string_view("II*\0", 4), "TIFF image", kPicture},
    {std::string_view("MM\0*", 4), "TIFF image", kPicture},
    {"\x1F\x8B", "gzip archive"},
    {"BZh", "bzip2 archive"},
    {"\xFD"
     "7zXZ",
     "xz archive"},
    {"7z\xBC\xAF\x27\x1C", "7-Zip archive"},
    {"Rar!", "RAR archive"},
    {"\x7F"
     "ELF",
     "executable program"},
    {"MZ", "Windows program"},
    {"OggS", "Ogg media file"},
    {"ID3", "MP3 audio"},
}};

// "{\rtf" at the start, or after a UTF-8 byte-order mark and blank lines that some tools
// put before it (the RTF reader skips them).
bool IsRtf(std::string_view bytes) {
  std::size_t start = StartsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0;
  while (start < bytes.size() && start < 4096 &&
         std::string_view(" \t\r\n").find(bytes[start]) != std::string_view::npos)
    ++start;
  return StartsWith(bytes.substr(start), "{\\rtf");
}

bool LooksLikeXmlDocument(std::string_view bytes) {
  std::string_view head = bytes.substr(0, 4096);
  if (StartsWith(head, "\xEF\xBB\xBF")) head.remove_prefix(3);
  std::size_t first = head.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || head[first] != '<') return false;
  return head.find("w:wordDocument") != std::string_view::npos ||
         head.find("office:document") != std::string_view::npos ||
         head.find("pkg:package") != std::string_view::npos;
}

// PDF readers accept the header anywhere in the first kilobyte.
bool IsPdf(std::string_view bytes) {
  return bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos;
}

bool LooksBinary(std::string_view bytes) {
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) return false;  // UTF-16 text
  std::string_view head = bytes.substr(0, 8192);
  return std::find(head.begin(), head.end(), '\0') != head.end();
}

// WebP: a RIFF container whose form is "WEBP".
bool IsWebP(std::string_view bytes) {
  return StartsWith(bytes, "RIFF") && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP";
}

// A signature a text could begin with ("BMW dealers", "MZ-80"): it names a binary file
// only where the file is binary too.
bool IsText(std::string_view magic) {
  return std::all_of(magic.begin(), magic.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

std::optional<DetectedFormat> DetectFormatBySignature(std::string_view bytes) {
  if (bytes.empty()) return DetectedFormat{DocumentFormat::kEmpty, "empty file"};
  if (StartsWith(bytes, std::string_view("PK\x03\x04", 4)) ||
      StartsWith(bytes, std::string_view("PK\x05\x06", 4)))
    return DetectedFormat{DocumentFormat::kZipPackage, "ZIP archive"};
  if (StartsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
    return DetectedFormat{DocumentFormat::kCompoundFile, "OLE2 compound file"};
  if (IsRtf(bytes)) return DetectedFormat{DocumentFormat::kRtf, "RTF document"};
  if (StartsWith(bytes, "\xDB\xA5"))
    return DetectedFormat{DocumentFormat::kWord2, "Word 2.0 document"};
  if (StartsWith(bytes, "\x9B\xA5"))
    return DetectedFormat{DocumentFormat::kWord2, "Word 1.x document"};
  if (IsPdf(bytes)) return DetectedFormat{DocumentFormat::kPdf, "PDF document"};
  for (const KnownBinary& known : kKnownBinaries)
    if (StartsWith(bytes, known.magic) && (!IsText(known.magic) || LooksBinary(bytes)))
      return DetectedFormat{known.format, known.description};
  // Named as before pictures could be read, so a run that does not read them says the same.
  if (IsWebP(bytes) && LooksBinary(bytes))
    return DetectedFormat{DocumentFormat::kPicture, kUnrecognisedBinary};
  if (LooksLikeXmlDocument(bytes))
    return DetectedFormat{DocumentFormat::kXmlDocument, "XML document"};
  if (legacy::LooksLikeAbiWord(bytes))
    return DetectedFormat{DocumentFormat::kLegacyDocument, "AbiWord document"};
  if (LooksLikeMhtml(bytes)) return DetectedFormat{DocumentFormat::kWebArchive, "web archive"};
  if (LooksLikeWebPage(bytes)) return DetectedFormat{DocumentFormat::kWebPage, "web page"};
  if (LooksBinary(bytes)) return std::nullopt;
  return DetectedFormat{DocumentFormat::kPlainText, "plain text"};
}

}  // namespace quillomar
