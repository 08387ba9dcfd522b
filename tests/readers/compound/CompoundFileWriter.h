// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a minimal OLE2 compound file (version 3, streams in regular sectors) in memory,
// so tests can hand the Word reader exactly the streams they need.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quillomar::testing {

// Writes v little-endian at byte `at`, first growing `out` with zeros when it is too short, so
// callers can build a buffer by writing past its end.
inline void PutU16(std::string& out, std::size_t at, std::uint16_t v) {
  if (out.size() < at + 2) out.resize(at + 2, '\0');
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}

inline void PutU32(std::string& out, std::size_t at, std::uint32_t v) {
  PutU16(out, at, static_cast<std::uint16_t>(v & 0xFFFF));
  PutU16(out, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// `streams`: name and bytes of each top-level stream. Streams shorter than 4096 bytes are
// padded with zeros, since shorter ones would belong in the mini stream.
inline std::string WriteCompoundFile(std::vector<std::pair<std::string, std::string>> streams) {
  constexpr std::size_t kSector = 512;
  // FAT markers: the end of a chain, an unused sector, and a sector that holds the FAT itself.
  constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;
  // Directory order: shorter names first, then by upper-case name.
  std::sort(streams.begin(), streams.end(), [](const auto& a, const auto& b) {
    // Length first, then the upper-cased names byte by byte; this sorted order is also the order
    // of the right-sibling chain built below.
    if (a.first.size() != b.first.size()) return a.first.size() < b.first.size();
    std::string x = a.first, y = b.first;
    for (char& c : x) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : y) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return x < y;
  });
  for (auto& [name, bytes] : streams) {
    // The padded size is also the size written into the directory, so a reader sees 4096-byte
    // streams.
    if (bytes.size() < 4096) bytes.resize(4096, '\0');
  }
  // One directory entry per stream plus the root, 128 bytes each, so four to a sector.
  std::size_t entries = streams.size() + 1;
  std::size_t directory_sectors = (entries * 128 + kSector - 1) / kSector;
  std::size_t data_sectors = directory_sectors;
  for (auto& [name, bytes] : streams) data_sectors += (bytes.size() + kSector - 1) / kSector;
  // The FAT, 128 entries to a sector, must also cover its own sectors: two 4096-byte streams need
  // 1 directory and 16 stream sectors, and 1 + 17 = 18 fits in one FAT sector.
  std::size_t fat_sectors = 1;
  while (fat_sectors * 128 < fat_sectors + data_sectors) ++fat_sectors;

  std::vector<std::uint32_t> fat(fat_sectors * 128, kFree);
  for (std::size_t i = 0; i < fat_sectors; ++i) fat[i] = kFatSector;
  std::uint32_t next = static_cast<std::uint32_t>(fat_sectors);
  // Hands out the next `count` sectors as one chain, each entry pointing to the following sector
  // and the last ending it, and returns the first; sectors are handed out in the order their bytes
  // are appended below, so sector n lies at byte 512 * (n + 1), after the header.
  auto chain = [&](std::size_t count) {
    std::uint32_t first = next;
    for (std::size_t i = 0; i < count; ++i, ++next) fat[next] = i + 1 < count ? next + 1 : kEnd;
    return first;
  };
  std::uint32_t directory_start = chain(directory_sectors);
  std::vector<std::uint32_t> starts;
  for (auto& [name, bytes] : streams)
    starts.push_back(chain((bytes.size() + kSector - 1) / kSector));

  std::string out(kSector, '\0');
  out.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  // Header fields: version 3, then a sector shift of 9, giving 512-byte sectors to match kSector.
  PutU16(out, 24, 0x003E);
  PutU16(out, 26, 0x0003);
  PutU16(out, 28, 0xFFFE);
  PutU16(out, 30, 9);
  PutU16(out, 32, 6);
  PutU32(out, 44, static_cast<std::uint32_t>(fat_sectors));
  PutU32(out, 48, directory_start);
  // The cutoff below which a stream would go to the mini stream; every stream here is padded up to
  // it.
  PutU32(out, 56, 4096);
  // No mini FAT, since no stream is under the cutoff, and, in the field after it, no DIFAT chain.
  PutU32(out, 60, kEnd);
  PutU32(out, 68, kEnd);
  // The header's 109 slots list the FAT sectors, numbers 0 to fat_sectors - 1, and mark the rest
  // unused.
  for (std::size_t i = 0; i < 109; ++i) PutU32(out, 76 + 4 * i, i < fat_sectors ? i : kFree);

  std::string fat_bytes;
  for (std::size_t i = 0; i < fat.size(); ++i) PutU32(fat_bytes, 4 * i, fat[i]);
  out += fat_bytes;

  std::string directory(directory_sectors * kSector, '\0');
  // Fills one 128-byte entry: the UTF-16 name with its byte length counting the terminator, type,
  // colour, a left sibling that is always unused, right sibling, child, first sector and size.
  auto entry = [&](std::size_t index, const std::string& name, std::uint8_t type,
                   std::uint32_t child, std::uint32_t right, std::uint32_t start,
                   std::uint32_t size) {
    std::size_t at = index * 128;
    for (std::size_t k = 0; k < name.size(); ++k)
      PutU16(directory, at + 2 * k, static_cast<unsigned char>(name[k]));
    PutU16(directory, at + 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
    directory[at + 66] = static_cast<char>(type);
    directory[at + 67] = 1;  // black
    PutU32(directory, at + 68, kFree);
    PutU32(directory, at + 72, right);
    PutU32(directory, at + 76, child);
    PutU32(directory, at + 116, start);
    PutU32(directory, at + 120, size);
  };
  // The root, type 5, has the first stream as its child, no start sector and size 0, as there is
  // no mini stream.
  entry(0, "Root Entry", 5, streams.empty() ? kFree : 1, kFree, kEnd, 0);
  for (std::size_t i = 0; i < streams.size(); ++i) {
    // Streams, type 2, form a chain of right siblings in sorted order: entry k points to k + 1 and
    // the last to none.
    std::uint32_t right = i + 1 < streams.size() ? static_cast<std::uint32_t>(i + 2) : kFree;
    entry(i + 1, streams[i].first, 2, kFree, right, starts[i],
          static_cast<std::uint32_t>(streams[i].second.size()));
  }
  // Slots left over in the last directory sector get no siblings or child; with two streams that
  // is the fourth slot.
  for (std::size_t i = entries; i < directory_sectors * 4; ++i) {
    PutU32(directory, i * 128 + 68, kFree);
    PutU32(directory, i * 128 + 72, kFree);
    PutU32(directory, i * 128 + 76, kFree);
  }
  out += directory;
  for (auto& [name, bytes] : streams) {
    out += bytes;
    // Pads each stream to a whole sector; out.size() includes the one-sector header, so the
    // rounding lands on sector boundaries.
    out.resize((out.size() + kSector - 1) / kSector * kSector, '\0');
  }
  return out;
}

enum class DirectoryShape { kChain, kBalanced };

// A compound file whose root holds `count` empty streams ("s0000001"...), linked as one
// chain of right siblings or as a balanced tree: directories of any size and depth.
inline std::string WriteCompoundFileDirectory(std::size_t count, DirectoryShape shape) {
  constexpr std::size_t kSector = 512, kPerSector = kSector / 4;
  constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF;
  constexpr std::uint32_t kFatSector = 0xFFFFFFFD, kDifatSector = 0xFFFFFFFC;
  std::size_t entries = count + 1;
  std::size_t directory_sectors = (entries * 128 + kSector - 1) / kSector;
  std::size_t fat_sectors = 1, difat_sectors = 0;
  // Grows the FAT until it covers its own sectors, the DIFAT and the directory; past the header's
  // 109 FAT slots each DIFAT sector holds 127 more, its last slot linking the next, so 110 FAT
  // sectors need one DIFAT sector and 237 need two.
  for (;;) {
    difat_sectors = fat_sectors > 109 ? (fat_sectors - 109 + kPerSector - 2) / (kPerSector - 1) : 0;
    if (fat_sectors * kPerSector >= fat_sectors + difat_sectors + directory_sectors) break;
    ++fat_sectors;
  }
  // Layout after the header: FAT sectors, then DIFAT sectors, then the directory; there is no
  // stream data, as every stream is empty.
  std::uint32_t directory_start = static_cast<std::uint32_t>(fat_sectors + difat_sectors);
  std::vector<std::uint32_t> fat(fat_sectors * kPerSector, kFree);
  for (std::size_t i = 0; i < fat_sectors; ++i) fat[i] = kFatSector;
  for (std::size_t i = 0; i < difat_sectors; ++i) fat[fat_sectors + i] = kDifatSector;
  for (std::size_t i = 0; i < directory_sectors; ++i)
    fat[directory_start + i] =
        i + 1 < directory_sectors ? directory_start + static_cast<std::uint32_t>(i) + 1 : kEnd;

  std::string out(kSector, '\0');
  out.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  PutU16(out, 24, 0x003E);
  PutU16(out, 26, 0x0003);
  PutU16(out, 28, 0xFFFE);
  PutU16(out, 30, 9);
  PutU16(out, 32, 6);
  PutU32(out, 44, static_cast<std::uint32_t>(fat_sectors));
  PutU32(out, 48, directory_start);
  PutU32(out, 56, 4096);
  PutU32(out, 60, kEnd);
  PutU32(out, 68, difat_sectors ? static_cast<std::uint32_t>(fat_sectors) : kEnd);
  PutU32(out, 72, static_cast<std::uint32_t>(difat_sectors));
  for (std::size_t i = 0; i < 109; ++i)
    PutU32(out, 76 + 4 * i, i < fat_sectors ? static_cast<std::uint32_t>(i) : kFree);
  std::string fat_bytes;
  for (std::size_t i = 0; i < fat.size(); ++i) PutU32(fat_bytes, 4 * i, fat[i]);
  out += fat_bytes;
  std::string difat(difat_sectors * kSector, '\0');
  // i walks FAT sector numbers from 109 on; each DIFAT sector's last slot links the next DIFAT
  // sector or ends the chain, and slots past the last FAT sector stay unused.
  for (std::size_t i = 109, slot = 0; slot < difat_sectors * kPerSector; ++slot) {
    std::size_t sector = slot / kPerSector, at = slot % kPerSector;
    std::uint32_t value = kFree;
    if (at == kPerSector - 1)
      value =
          sector + 1 < difat_sectors ? static_cast<std::uint32_t>(fat_sectors + sector + 1) : kEnd;
    else if (i < fat_sectors)
      value = static_cast<std::uint32_t>(i++);
    PutU32(difat, 4 * slot, value);
  }
  out += difat;

  std::vector<std::uint32_t> left(entries, kFree), right(entries, kFree);
  std::uint32_t root_child = count ? 1 : kFree;
  if (shape == DirectoryShape::kChain) {
    // Each stream's right sibling is the next one, so the tree is `count` deep.
    for (std::size_t i = 1; i < count; ++i) right[i] = static_cast<std::uint32_t>(i + 1);
  } else {
    // Each range's middle entry is its subtree's top; ranges are taken from a stack.
    struct Range {
      std::size_t lo, hi;  // entries lo..hi-1
      std::uint32_t* link;
    };
    std::vector<Range> ranges{{1, entries, &root_child}};
    while (!ranges.empty()) {
      Range r = ranges.back();
      ranges.pop_back();
      if (r.lo >= r.hi) continue;
      // For count 3, the range 1..3 puts entry 2 under the root, then 1 as its left and 3 as its
      // right child.
      std::size_t mid = r.lo + (r.hi - r.lo) / 2;
      *r.link = static_cast<std::uint32_t>(mid);
      ranges.push_back({r.lo, mid, &left[mid]});
      ranges.push_back({mid + 1, r.hi, &right[mid]});
    }
  }
  std::string directory(directory_sectors * kSector, '\0');
  for (std::size_t i = 0; i < directory_sectors * 4; ++i) {
    std::size_t at = i * 128;
    // For i below 10000000 the name is s and seven digits of i, so all names share one length and
    // ascending index means ascending name, as the sort in WriteCompoundFile orders them; the name
    // is written only for real entries.
    std::string name = i == 0 ? "Root Entry" : std::to_string(10000000 + i).replace(0, 1, "s");
    if (i < entries) {
      for (std::size_t k = 0; k < name.size(); ++k)
        PutU16(directory, at + 2 * k, static_cast<unsigned char>(name[k]));
      PutU16(directory, at + 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
      directory[at + 66] = static_cast<char>(i == 0 ? 5 : 2);
      directory[at + 67] = 1;
      PutU32(directory, at + 116, kEnd);
    }
    // Slots past the real entries get no links, and only the root has a child.
    PutU32(directory, at + 68, i < entries ? left[i] : kFree);
    PutU32(directory, at + 72, i < entries ? right[i] : kFree);
    PutU32(directory, at + 76, i == 0 ? root_child : kFree);
  }
  out += directory;
  return out;
}

}  // namespace quillomar::testing
