// SPDX-License-Identifier: GPL-3.0-or-later
// The central directory walked from the end-of-directory record (or its zip64 form), each
// entry's span taken from its local header offset, its local header's own name and extra
// lengths and its compressed size.
#include "readers/zip/ZipEntryOverlap.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace quillomar {
namespace {

// Record signatures read as little-endian 32-bit values: end of central directory, zip64 locator,
// zip64 end of directory, directory entry and local header.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndBytes = 22, kEntryBytes = 46, kLocalBytes = 30;
// The longest archive comment, which bounds how far before the end the end record can lie.
constexpr std::size_t kMostCommentBytes = 0xffff;
constexpr std::uint32_t kZip64Marker = 0xffffffff;

// Little-endian fields read within the archive; nothing when they lie beyond it.
class Bytes {
 public:
  explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t size() const { return bytes_.size(); }
  std::optional<std::uint64_t> Field(std::uint64_t at, unsigned width) const {
    // Written so that `at + width` is never computed: with 10 bytes, `at` 8 and width 4 only 2
    // bytes remain, so nothing is returned.
    if (at > bytes_.size() || bytes_.size() - at < width) return std::nullopt;
    std::uint64_t value = 0;
    // The last byte is shifted in first, so the first byte lands lowest: bytes 50 4b 05 06 give
    // 0x06054b50.
    for (unsigned i = width; i-- > 0;)
      value = value << 8 | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(at) + i]);
    return value;
  }

 private:
  std::string_view bytes_;
};

struct Directory {
  std::uint64_t offset = 0;
  std::uint64_t entries = 0;
};

std::optional<Directory> FindDirectory(const Bytes& bytes) {
  if (bytes.size() < kEndBytes) return std::nullopt;
  const std::size_t lowest = bytes.size() > kEndBytes + kMostCommentBytes
                                 ? bytes.size() - kEndBytes - kMostCommentBytes
                                 : 0;
  // From the last place a whole end record fits, backwards; the reads at +10 and +16 are within
  // range because 22 bytes follow `at`.
  for (std::size_t at = bytes.size() - kEndBytes + 1; at-- > lowest;) {
    if (bytes.Field(at, 4) != kEndSignature) continue;
    Directory directory{*bytes.Field(at + 16, 4), *bytes.Field(at + 10, 2)};
    // The 16-bit count and 32-bit offset are used as read unless one holds its zip64 marker.
    if (directory.offset != kZip64Marker && directory.entries != 0xffff) return directory;
    if (at < 20 || bytes.Field(at - 20, 4) != kZip64LocatorSignature) return directory;
    // The locator sits just before the end record and holds, at its byte 8, the offset of the
    // zip64 end record.
    std::optional<std::uint64_t> end64 = bytes.Field(at - 20 + 8, 8);
    if (!end64 || bytes.Field(*end64, 4) != kZip64EndSignature) return std::nullopt;
    std::optional<std::uint64_t> entries = bytes.Field(*end64 + 32, 8);
    std::optional<std::uint64_t> offset = bytes.Field(*end64 + 48, 8);
    if (!entries || !offset) return std::nullopt;
    return Directory{*offset, *entries};
  }
  return std::nullopt;
}

// The compressed size and local header offset of the entry at `at`, from its zip64 extra
// field where the fixed fields hold the marker.
std::optional<std::pair<std::uint64_t, std::uint64_t>> SizeAndOffset(const Bytes& bytes,
                                                                     std::uint64_t at) {
  // The caller has checked that all 46 fixed bytes of the entry exist, so these unchecked reads
  // are within range.
  std::uint64_t size = *bytes.Field(at + 20, 4), offset = *bytes.Field(at + 42, 4);
  if (size != kZip64Marker && offset != kZip64Marker) return std::pair{size, offset};
  // The zip64 block stores only the marked fields, in order: original size, compressed size,
  // offset; a marked original size is skipped over.
  const bool large_original = bytes.Field(at + 24, 4) == kZip64Marker;
  std::uint64_t extra = at + kEntryBytes + *bytes.Field(at + 28, 2);
  const std::uint64_t extra_end = extra + *bytes.Field(at + 30, 2);
  while (extra + 4 <= extra_end) {
    std::optional<std::uint64_t> id = bytes.Field(extra, 2), length = bytes.Field(extra + 2, 2);
    if (!id || !length) return std::nullopt;
    // Block id 1 is the zip64 extra field; other blocks are passed over by their length.
    if (*id == 1) {
      std::uint64_t field = extra + 4 + (large_original ? 8 : 0);
      if (size == kZip64Marker) {
        std::optional<std::uint64_t> value = bytes.Field(field, 8);
        if (!value) return std::nullopt;
        size = *value;
        field += 8;
      }
      if (offset == kZip64Marker) {
        std::optional<std::uint64_t> value = bytes.Field(field, 8);
        if (!value) return std::nullopt;
        offset = *value;
      }
      return std::pair{size, offset};
    }
    extra += 4 + *length;
  }
  // A marker with no zip64 block makes the entry unreadable, and the caller then reports no
  // overlap.
  return std::nullopt;
}

}  // namespace

bool ZipEntriesOverlap(std::string_view archive) {
  const Bytes bytes(archive);
  std::optional<Directory> directory = FindDirectory(bytes);
  // Each entry takes at least its fixed fields: a count beyond that is not believed.
  if (!directory || directory->entries > bytes.size() / kEntryBytes) return false;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;  // [start, end)
  spans.reserve(static_cast<std::size_t>(directory->entries));
  std::uint64_t at = directory->offset;
  for (std::uint64_t i = 0; i < directory->entries; ++i) {
    // Checking the 46th byte makes every fixed-field read of the entry safe; any broken structure
    // gives false and leaves the verdict to libzip.
    if (bytes.Field(at, 4) != kEntrySignature || !bytes.Field(at + kEntryBytes - 1, 1))
      return false;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> entry = SizeAndOffset(bytes, at);
    if (!entry) return false;
    auto [size, offset] = *entry;
    if (bytes.Field(offset, 4) != kLocalSignature || !bytes.Field(offset + kLocalBytes - 1, 1))
      return false;
    // The data starts after the local header's own name and extra lengths, which may differ from
    // the directory's.
    const std::uint64_t data =
        offset + kLocalBytes + *bytes.Field(offset + 26, 2) + *bytes.Field(offset + 28, 2);
    // For example, offset 0, a 10-byte name, no extra and 100 compressed bytes give [0, 140);
    // clamping the size keeps a false size from overflowing the end.
    spans.emplace_back(offset, data + std::min<std::uint64_t>(size, bytes.size()));
    // The next entry follows this one's name, extra field and comment, whose lengths are at 28, 30
    // and 32.
    at += kEntryBytes + *bytes.Field(at + 28, 2) + *bytes.Field(at + 30, 2) +
          *bytes.Field(at + 32, 2);
  }
  std::sort(spans.begin(), spans.end());
  // After sorting, comparing neighbours is enough: if no neighbour overlaps, each span ends at or
  // before the next one starts, so no later span can start inside an earlier one.
  for (std::size_t i = 1; i < spans.size(); ++i)
    if (spans[i].first < spans[i - 1].second) return true;
  return false;
}

}  // namespace quillomar
