// SPDX-License-Identifier: GPL-3.0-or-later
// libzip over a memory buffer, with every entry inflated under a hard cap.
#include "readers/zip/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

#include "readers/ReadResult.h"
#include "readers/zip/ZipEntryOverlap.h"

namespace quillomar {
namespace {

// Small parts may always inflate this far, whatever their ratio: a tiny, highly
// repetitive part is no danger.
constexpr std::uint64_t kRatioFreeBytes = std::uint64_t{1} << 20;
// The least the read buffer grows by once it is full: it grows by half of what it holds or by this
// much, whichever is more, so a part whose size the directory does not give still needs only a few
// resizes.
constexpr std::size_t kReadChunk = std::size_t{1} << 16;

// Rounds down to whole mebibytes: a cap of 1.5 MiB reads "1 MB", and a cap under 1 MiB reads "0
// MB".
std::string MegabytesText(std::uint64_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

ZipPart PartFailure(std::string reason) {
  return {{}, std::move(reason)};
}

// Folds byte by byte with std::tolower, so names that differ only in the case of such letters
// share one key in names_.
std::string CaseFolded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

// archive_bytes_ keeps the archive's size so that Read can clamp the compressed sizes the
// directory claims.
ZipArchive::ZipArchive(std::string_view bytes) : archive_bytes_(bytes.size()) {
  zip_error_t error;
  zip_error_init(&error);
  // A free flag of 0 leaves the buffer with the caller; this is why `bytes` must outlive the
  // archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    // On failure the source was not taken over by an archive and is freed here; on success the
    // archive owns it.
    if (!archive_) zip_source_free(source);
  }
  if (!archive_) failure_ = std::string("damaged ZIP archive: ") + zip_error_strerror(&error);
  zip_error_fini(&error);
  // The overlap check runs only on an archive libzip accepted; on overlap the archive is dropped,
  // so ok() is false and failure() gives the reason.
  if (archive_ && ZipEntriesOverlap(bytes)) {
    zip_discard(archive_);
    archive_ = nullptr;
    failure_ = "damaged ZIP archive: entries overlap (a zip bomb?)";
  }
}

ZipArchive::~ZipArchive() {
  if (archive_) zip_discard(archive_);
}

std::optional<std::uint64_t> ZipArchive::Find(const std::string& name) const {
  // libzip looks a name up regardless of case by scanning every entry; a reader that looks
  // up every part of a package of many parts would take time growing with their square.
  if (!names_indexed_) {
    names_indexed_ = true;
    zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t index = 0; index < count; ++index)
      if (const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(index), 0))
        names_.emplace(CaseFolded(entry), static_cast<std::uint64_t>(index));  // the first wins
  }
  // The requested name is folded the same way, so "Word/Document.xml" finds an entry stored as
  // "word/document.xml".
  auto found = names_.find(CaseFolded(name));
  if (found == names_.end()) return std::nullopt;
  return found->second;
}

ZipPart ZipArchive::Read(const std::string& name, const ReadLimits& limits) const {
  std::optional<std::uint64_t> index = Find(name);
  if (!index) return PartFailure("damaged document: part " + name + " missing");
  return Read(*index, limits);
}

ZipPart ZipArchive::Read(std::uint64_t index, const ReadLimits& limits) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, index, 0, &stat) != 0)
    return PartFailure("damaged ZIP archive: unreadable entry");
  // Encrypted entries are refused before anything is inflated.
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
    return PartFailure(kEncryptedReason);

  // The directory's sizes only set the caps tighter; the inflated bytes are counted.
  std::uint64_t compressed = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : archive_bytes_;
  // A compressed size larger than the whole archive cannot be true, so at most the archive's size
  // is used.
  compressed = std::min<std::uint64_t>(compressed, archive_bytes_);
  // For example, 100 KB compressed at a ratio of 100 may inflate to 10 MB; 2 KB at that ratio
  // gives 200 KB, so the 1 MiB floor applies.
  std::uint64_t ratio_cap = std::max(compressed * limits.max_compression_ratio, kRatioFreeBytes);
  std::uint64_t size_cap = limits.max_part_bytes;
  std::uint64_t cap = std::min(ratio_cap, size_cap);
  auto over_cap = [&](std::uint64_t size) {
    if (size > size_cap)
      return PartFailure("document part too large (over " + MegabytesText(size_cap) + " inflated)");
    return PartFailure("document part compressed beyond " +
                       std::to_string(limits.max_compression_ratio) + ":1 (zip bomb?)");
  };
  // A directory that already claims more than the cap is refused without opening the entry.
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > cap) return over_cap(stat.size);

  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (!file) return PartFailure(std::string("damaged ZIP archive: ") + zip_strerror(archive_));
  ZipPart part;
  std::uint64_t expected = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
  // One byte beyond the expected size lets the loop notice data past the claim or past the cap;
  // with no claimed size the buffer starts at a single byte and grows.
  part.data.resize(static_cast<std::size_t>(std::min(expected, cap)) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == part.data.size()) {
      // A full buffer of cap + 1 bytes proves the part exceeds the cap, so reading stops there.
      if (filled > cap) break;
      part.data.resize(std::min<std::uint64_t>(filled + std::max(filled / 2, kReadChunk), cap + 1));
    }
    zip_int64_t got = zip_fread(file, part.data.data() + filled, part.data.size() - filled);
    if (got < 0) {
      part.failure = std::string("damaged ZIP archive: ") + zip_file_strerror(file);
      break;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  zip_fclose(file);
  if (!part.ok()) return part;
  // Checked on the bytes actually inflated, so a directory that understates the size is still
  // caught.
  if (filled > cap) return over_cap(filled);
  part.data.resize(filled);
  return part;
}

}  // namespace quillomar
