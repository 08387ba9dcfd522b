// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of tests/fixtures/picture, and hostile pictures made on the spot: a PNG
// header claiming a huge picture, a TIFF of very many pages, a zlib bomb of zeros.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace quillomar::testing {

inline std::string PictureFixture(const std::string& name) {
  std::ifstream in(std::string(QUILLOMAR_FIXTURES) + "/picture/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline std::string BigEndian(std::uint32_t value) {
  return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

inline std::string PngChunk(const std::string& type_and_data) {
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(type_and_data.data()),
                         static_cast<uInt>(type_and_data.size()));
  return BigEndian(static_cast<std::uint32_t>(type_and_data.size() - 4)) + type_and_data +
         BigEndian(static_cast<std::uint32_t>(crc));
}

// A PNG of `width` × `height` pixels with no pixel data at all.
inline std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  const std::string header =
      "IHDR" + BigEndian(width) + BigEndian(height) + std::string("\x08\0\0\0\0", 5);
  return "\x89PNG\r\n\x1a\n" + PngChunk(header) + PngChunk("IEND");
}

inline void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += char(value >> (8 * i));
}

// A TIFF of `pages` 8 × 8 white pages, every directory pointing at one strip.
inline std::string TiffOfPages(std::uint32_t pages) {
  std::string tiff("II*\0", 4);
  PutLittleEndian(tiff, 16, 4);
  tiff += std::string(8, '\xFF');  // the strip: 8 × 8 pixels of 1 bit
  const std::uint32_t entry_count = 8, directory_size = 2 + entry_count * 12 + 4;
  for (std::uint32_t page = 0; page < pages; ++page) {
    const std::uint32_t at = static_cast<std::uint32_t>(tiff.size());
    PutLittleEndian(tiff, entry_count, 2);
    const std::uint32_t entries[][2] = {{256, 8}, {257, 8}, {258, 1}, {259, 1},
                                        {262, 1}, {273, 8}, {278, 8}, {279, 8}};
    for (const auto& [tag, value] : entries) {
      PutLittleEndian(tiff, tag, 2);
      PutLittleEndian(tiff, tag == 273 || tag == 279 ? 4 : 3, 2);  // LONG or SHORT
      PutLittleEndian(tiff, 1, 4);
      PutLittleEndian(tiff, value, 4);
    }
    PutLittleEndian(tiff, page + 1 < pages ? at + directory_size : 0, 4);
  }
  return tiff;
}

// `megabytes` MiB of zeros as a zlib stream of about a thousandth of that, made fast: a
// full flush forgets the history, so one flushed block of a MiB of zeros repeats.
inline std::string ZerosDeflated(std::size_t megabytes) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string zeros(1 << 20, '\0'), block(1 << 16, '\0'), end(64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(zeros.data());
  z.avail_in = static_cast<uInt>(zeros.size());
  z.next_out = reinterpret_cast<Bytef*>(block.data());
  z.avail_out = static_cast<uInt>(block.size());
  deflate(&z, Z_FULL_FLUSH);
  block.resize(block.size() - z.avail_out);
  z.next_out = reinterpret_cast<Bytef*>(end.data());
  z.avail_out = static_cast<uInt>(end.size());
  deflate(&z, Z_FINISH);
  end.resize(end.size() - z.avail_out);
  deflateEnd(&z);
  std::string stream = "\x78\xDA";
  for (std::size_t i = 0; i < megabytes; ++i) stream += block;
  // Adler-32 of n zeros: its sums are 1 and n.
  const auto sum = static_cast<std::uint32_t>((megabytes << 20) % 65521);
  return stream + end + BigEndian(sum << 16 | 1);
}

}  // namespace quillomar::testing
