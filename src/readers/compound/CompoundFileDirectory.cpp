// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/compound/CompoundFileDirectory.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "readers/compound/WordBytes.h"

namespace quillomar {
namespace {

constexpr std::uint32_t kLastRegularSector = 0xFFFFFFFA;
constexpr std::size_t kHeaderFatSlots = 109;
constexpr std::size_t kEntryBytes = 128;
constexpr std::uint8_t kStorage = 1;
constexpr std::uint8_t kRootStorage = 5;

// The sectors of a compound file held in memory, addressed as its header describes.
class RawSectors {
 public:
  explicit RawSectors(std::string_view bytes) : bytes_(bytes) {
    unsigned shift = word::ReadU16(bytes, 30).value_or(0);
    if (bytes.size() < 512 || shift < 7 || shift > 16) return;
    size_ = std::size_t{1} << shift;
    count_ = bytes.size() / size_;  // the header fills sector "-1"
    LoadFatLocations();
  }

  bool ok() const { return size_ != 0; }
  std::size_t count() const { return count_; }

  // The sector's bytes, or nothing when it lies outside the file.
  std::optional<std::string_view> Sector(std::uint32_t index) const {
    if (index > kLastRegularSector) return std::nullopt;
    return word::Slice(bytes_, (std::uint64_t{index} + 1) * size_, size_);
  }

  // The sector after `index` in its chain, from the allocation table.
  std::optional<std::uint32_t> Next(std::uint32_t index) const {
    std::size_t per_sector = size_ / 4;
    std::size_t fat_sector = index / per_sector;
    if (fat_sector >= fat_locations_.size()) return std::nullopt;
    auto sector = Sector(fat_locations_[fat_sector]);
    if (!sector) return std::nullopt;
    return word::ReadU32(*sector, 4 * (index % per_sector));
  }

 private:
  // Where each sector of the allocation table lies: 109 places in the header, the rest in
  // a chain of further sectors, each ending with the next one's number.
  void LoadFatLocations() {
    std::size_t wanted = std::min<std::size_t>(word::ReadU32(bytes_, 44).value_or(0), count_);
    for (std::size_t i = 0; i < kHeaderFatSlots && fat_locations_.size() < wanted; ++i)
      fat_locations_.push_back(word::ReadU32(bytes_, 76 + 4 * i).value_or(~0u));
    std::uint32_t next = word::ReadU32(bytes_, 68).value_or(~0u);
    std::size_t per_sector = size_ / 4 - 1;
    for (std::size_t steps = 0; fat_locations_.size() < wanted && steps < count_; ++steps) {
      auto sector = Sector(next);
      if (!sector) break;
      for (std::size_t i = 0; i < per_sector && fat_locations_.size() < wanted; ++i)
        fat_locations_.push_back(word::ReadU32(*sector, 4 * i).value_or(~0u));
      next = word::ReadU32(*sector, 4 * per_sector).value_or(~0u);
    }
  }

  std::string_view bytes_;
  std::size_t size_ = 0;
  std::size_t count_ = 0;
  std::vector<std::uint32_t> fat_locations_;
};

// The directory's entries in order: its sector chain, followed until it ends, leaves the
// file or has run through more sectors than the file holds (a loop).
std::vector<std::string_view> DirectoryEntries(const RawSectors& sectors, std::string_view bytes) {
  std::vector<std::string_view> entries;
  std::uint32_t index = word::ReadU32(bytes, 48).value_or(~0u);
  for (std::size_t steps = 0; steps < sectors.count(); ++steps) {
    auto sector = sectors.Sector(index);
    if (!sector) break;
    for (std::size_t at = 0; at + kEntryBytes <= sector->size(); at += kEntryBytes)
      entries.push_back(sector->substr(at, kEntryBytes));
    auto next = sectors.Next(index);
    if (!next) break;
    index = *next;
  }
  return entries;
}

bool IsNamed(std::string_view entry, std::u16string_view name) {
  std::size_t name_bytes = word::ReadU16(entry, 64).value_or(0);
  if (name_bytes != 2 * (name.size() + 1)) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (word::ReadU16(entry, 2 * i).value_or(0) != name[i]) return false;
  return true;
}

}  // namespace

CompoundDirectoryShape MeasureCompoundDirectory(std::string_view bytes) {
  CompoundDirectoryShape shape;
  RawSectors sectors(bytes);
  if (!sectors.ok()) return shape;
  std::vector<std::string_view> entries = DirectoryEntries(sectors, bytes);
  if (entries.empty()) return shape;

  // The same walk as libgsf's: each entry once, in the order and at the depth of its
  // recursion (left sibling, right sibling, then a storage's children), but on a stack
  // of pending visits.
  struct Visit {
    std::uint32_t index;
    std::size_t depth;
    bool at_root;  // a child of the root entry
  };
  std::vector<bool> seen(entries.size(), false);
  std::vector<Visit> pending{{0, 0, false}};
  while (!pending.empty()) {
    Visit visit = pending.back();
    pending.pop_back();
    if (visit.index >= entries.size() || seen[visit.index]) continue;
    seen[visit.index] = true;
    std::string_view entry = entries[visit.index];
    ++shape.entries;
    shape.depth = std::max(shape.depth, visit.depth);
    if (visit.at_root && IsNamed(entry, u"WordDocument")) shape.word_document_at_root = true;
    std::uint8_t type = word::ReadU8(entry, 66).value_or(0);
    if (type == kStorage || type == kRootStorage)
      pending.push_back(
          {word::ReadU32(entry, 76).value_or(~0u), visit.depth + 1, visit.index == 0});
    pending.push_back({word::ReadU32(entry, 72).value_or(~0u), visit.depth + 1, visit.at_root});
    pending.push_back({word::ReadU32(entry, 68).value_or(~0u), visit.depth + 1, visit.at_root});
  }
  return shape;
}

}  // namespace quillomar
