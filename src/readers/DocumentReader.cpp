// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/DocumentReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "readers/FormatReaders.h"
#include "readers/ReaderFamily.h"
#include "readers/picture/OcrEngine.h"

namespace quillomar {
namespace {

// Shifting by 20 divides by 1,048,576 and rounds down, so 1,572,864 bytes reads "1 MB" and
// anything under that reads "0 MB".
std::string MegabytesText(std::uintmax_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

// Through the engine, so that a program that never recognises links no Tesseract.
ReadResult ReadPictureDocument(std::string_view bytes, const ReadLimits& limits, const Detected&) {
  // ReadDocumentBytes passes pictures here only after checking that `limits.ocr` is set, so the
  // pointer is not null here.
  return limits.ocr->ReadPictureDocument(bytes, limits);
}

}  // namespace

ReadResult ReadDocumentBytes(std::string_view bytes, const ReadLimits& limits) {
  // Only the signatures are checked here, so a binary file none of them names comes back empty and
  // is still routed below.
  const Detected detected = DetectFormatBySignature(bytes);
  // Pictures are read only where recognition was chosen, which loads Tesseract first.
  if (limits.ocr != nullptr && detected && detected->format == DocumentFormat::kPicture)
    return ReadWithinBudget(bytes, limits, detected, ReadPictureDocument);
  switch (FamilyOf(detected)) {
    case ReaderFamily::kPackage:
      return ReadPackageFamily(bytes, limits, detected);
    case ReaderFamily::kCompound:
      return ReadCompoundFamily(bytes, limits, detected);
    case ReaderFamily::kPdf:
      return ReadPdfFamily(bytes, limits, detected);
    case ReaderFamily::kLegacy:
      return ReadLegacyFamily(bytes, limits, detected);
    case ReaderFamily::kText:
      break;
  }
  // Reached for kText, and also for any family value the switch does not list.
  return ReadTextFamily(bytes, limits, detected);
}

ReadResult ReadDocumentFile(const std::filesystem::path& path, const ReadLimits& limits) {
  std::error_code error;
  // The error_code overloads turn a missing path or a denied lookup into a failure reason instead
  // of an exception.
  auto status = std::filesystem::status(path, error);
  if (error) return ReadResult::Failure(error.message());
  if (std::filesystem::is_directory(status))
    return ReadResult::Failure("is a folder, not a document");
  if (!std::filesystem::is_regular_file(status)) return ReadResult::Failure("not a regular file");
  std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return ReadResult::Failure(error.message());
  // Checked before any allocation, so an oversized file is refused without being read.
  if (size > limits.max_file_bytes)
    return ReadResult::Failure("file too large (" + MegabytesText(size) + ", limit " +
                               MegabytesText(limits.max_file_bytes) + ")");
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadResult::Failure(std::strerror(errno));
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  // A file that shrank after file_size is cut to what was actually read; a short read only sets
  // failbit, so `bad()` catches real I/O errors alone.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return ReadResult::Failure("read error");
  return ReadDocumentBytes(bytes, limits);
}

}  // namespace quillomar
