// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/DocumentReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "readers/FormatDetection.h"
#include "readers/FormatReaders.h"
#include "readers/text/PlainTextReader.h"

namespace quillomar {
namespace {

std::string MegabytesText(std::uintmax_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

}  // namespace

ReadResult ReadDocumentBytes(std::string_view bytes, const ReadLimits& document_limits) {
  ReadLimits limits = document_limits;
  limits.max_text_bytes = std::min(limits.max_text_bytes, TextBudgetFor(bytes.size()));
  try {
    DetectedFormat detected = DetectFormat(bytes);
    switch (detected.format) {
      case DocumentFormat::kZipPackage:
        return ReadZipPackage(bytes, limits);
      case DocumentFormat::kCompoundFile:
        return ReadCompoundFile(bytes, limits);
      case DocumentFormat::kWord2:
        return ReadWord2(bytes, limits);
      case DocumentFormat::kRtf:
        return ReadRtf(bytes, limits);
      case DocumentFormat::kXmlDocument:
        return ReadXmlDocument(bytes, limits);
      case DocumentFormat::kPdf:
        return ReadPdf(bytes, limits);
      case DocumentFormat::kWebPage:
        return ReadWebPage(bytes, limits);
      case DocumentFormat::kWebArchive:
        return ReadWebArchive(bytes, limits);
      case DocumentFormat::kLegacyDocument:
        return ReadLegacyDocument(bytes, limits);
      case DocumentFormat::kPicture:
        if (limits.ocr != nullptr) return ReadPicture(bytes, limits);
        break;
      case DocumentFormat::kPlainText:
        return ReadPlainText(bytes);
      case DocumentFormat::kEmpty:
      case DocumentFormat::kUnknownBinary:
        break;
    }
    return ReadResult::Failure(std::string(detected.description));
  } catch (const std::bad_alloc&) {
    return ReadResult::Failure("not enough memory to read the document");
  } catch (const std::exception& e) {
    return ReadResult::Failure(std::string("damaged document: ") + e.what());
  }
}

ReadResult ReadDocumentFile(const std::filesystem::path& path, const ReadLimits& limits) {
  std::error_code error;
  auto status = std::filesystem::status(path, error);
  if (error) return ReadResult::Failure(error.message());
  if (std::filesystem::is_directory(status))
    return ReadResult::Failure("is a folder, not a document");
  if (!std::filesystem::is_regular_file(status)) return ReadResult::Failure("not a regular file");
  std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return ReadResult::Failure(error.message());
  if (size > limits.max_file_bytes)
    return ReadResult::Failure("file too large (" + MegabytesText(size) + ", limit " +
                               MegabytesText(limits.max_file_bytes) + ")");
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadResult::Failure(std::strerror(errno));
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return ReadResult::Failure("read error");
  return ReadDocumentBytes(bytes, limits);
}

}  // namespace quillomar
