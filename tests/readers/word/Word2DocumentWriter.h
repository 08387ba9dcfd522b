// SPDX-License-Identifier: GPL-3.0-or-later
// Builds small Word for Windows 1.x/2.0 files: the file information block, the text from
// 0x180, and, for fast-saved files, a piece table that stores the pieces out of order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillomar::testing {

struct Word2TestDocument {
  std::uint16_t ident = 0xA5DB;  // 0xA59B for Word 1.x
  std::uint16_t lid = 0x0409;
  std::uint16_t character_set = 0;  // 256: Macintosh
  bool encrypted = false;
  std::string main;       // the main text, with Word's control characters
  std::string footnotes;  // the sub-documents after it, as stored
  std::string headers;
  // Fast-saved: the characters are split into this many pieces, stored last piece first.
  std::size_t pieces = 0;
  // Characters [begin, end) of the main text deleted with revision marks (not with pieces).
  std::size_t deleted_begin = 0, deleted_end = 0;

  static constexpr std::size_t kTextAt = 0x180;

  std::string Build() const {
    const std::string text = main + footnotes + headers;
    std::string file(kTextAt, '\0');
    Put16(file, 0, ident);
    Put16(file, 2, ident == 0xA59B ? 33 : 45);
    Put16(file, 6, lid);
    Put16(file, 10, static_cast<std::uint16_t>((pieces ? 0x0004 : 0) | (encrypted ? 0x0100 : 0)));
    Put16(file, 0x14, character_set);
    Put32(file, 0x18, kTextAt);
    Put32(file, 0x34, static_cast<std::uint32_t>(main.size()));
    Put32(file, 0x38, static_cast<std::uint32_t>(footnotes.size()));
    Put32(file, 0x3C, static_cast<std::uint32_t>(headers.size()));
    if (pieces == 0) {
      file += text;
    } else {
      AppendPieces(file, text);
    }
    Put32(file, 0x1C, static_cast<std::uint32_t>(file.size()));
    if (deleted_end > deleted_begin) AppendDeletion(file);
    return file;
  }

 private:
  // Stores the pieces backwards, then the piece table: its character positions, then a
  // descriptor (flags, offset, property modifier) per piece.
  void AppendPieces(std::string& file, const std::string& text) const {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i <= pieces; ++i) starts.push_back(text.size() * i / pieces);
    std::vector<std::uint32_t> offsets(pieces);
    for (std::size_t i = pieces; i-- > 0;) {
      offsets[i] = static_cast<std::uint32_t>(file.size());
      file += text.substr(starts[i], starts[i + 1] - starts[i]);
    }
    std::string plc;
    for (std::size_t start : starts) Append32(plc, static_cast<std::uint32_t>(start));
    for (std::uint32_t offset : offsets) {
      plc += std::string(2, '\0');
      Append32(plc, offset);
      plc += std::string(2, '\0');
    }
    std::string clx = "\x02";
    Append32(clx, static_cast<std::uint32_t>(plc.size()));
    clx += plc;
    const std::size_t clx_pair = 0x58 + 6 * (ident == 0xA59B ? 31 : 33);
    Put32(file, clx_pair, static_cast<std::uint32_t>(file.size()));
    Put16(file, clx_pair + 4, static_cast<std::uint16_t>(clx.size()));
    file += clx;
  }

  // One page of character properties with the deleted run, and the table that lists it.
  void AppendDeletion(std::string& file) const {
    file.resize((file.size() + 511) / 512 * 512, '\0');
    const auto page_number = static_cast<std::uint16_t>(file.size() / 512);
    const auto begin = static_cast<std::uint32_t>(kTextAt + deleted_begin);
    const auto end = static_cast<std::uint32_t>(kTextAt + deleted_end);
    std::string page(512, '\0');
    Put32(page, 0, begin);
    Put32(page, 4, end);
    page[8] = static_cast<char>(0x100 / 2);  // the run's properties, at byte 0x100
    page[0x100] = 1;                         // one byte of properties...
    page[0x101] = 0x04;                      // ...with the deleted bit
    page[511] = 1;                           // one run
    file += page;
    std::string plc;
    Append32(plc, begin);
    Append32(plc, end);
    plc += static_cast<char>(page_number & 0xFF);
    plc += static_cast<char>(page_number >> 8);
    Put32(file, 0x58 + 6 * 12, static_cast<std::uint32_t>(file.size()));
    Put16(file, 0x58 + 6 * 12 + 4, static_cast<std::uint16_t>(plc.size()));
    file += plc;
  }

  static void Put16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
  }
  static void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) s[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
  }
  static void Append32(std::string& s, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
  }
};

}  // namespace quillomar::testing
