// SPDX-License-Identifier: GPL-3.0-or-later
// Builds small Word binary documents (Word 97-2003 or Word 6/95 layout) inside a compound
// file, piece by piece, for tests of what the reader makes of each structure.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "../compound/CompoundFileWriter.h"

namespace quillomar::testing {

struct TestPiece {
  std::string bytes;  // as stored: 8-bit bytes, or UTF-16LE
  bool sixteen_bit = false;
};

inline TestPiece Piece8(std::string bytes) {
  return {std::move(bytes), false};
}

inline TestPiece Piece16(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return {bytes, true};
}

// Character properties (a grpprl) for characters [first, end) of one piece.
struct TestMark {
  std::size_t piece = 0;
  std::uint32_t first = 0, end = 0;
  std::string grpprl;
};

struct WordTestDocument {
  bool word6 = false;
  bool piece_table = true;  // Word 6/95: complex (fast-saved) with a piece table
  std::vector<TestPiece> pieces;
  std::int64_t ccp_text = -1;  // -1: every character of the pieces
  // Characters of the sub-documents after the main text, in the file's order: footnotes,
  // headers, macros (Word 6), comments, endnotes, text boxes, header text boxes.
  std::array<std::uint32_t, 7> ccp_sub_documents{};
  std::uint16_t n_fib = 0;  // 0: 193 for Word 97, 101 for Word 6
  std::uint16_t flags = 0;
  std::uint16_t lid = 0x0409;
  std::uint16_t character_set = 0;                // Word 6 FIB chse
  std::vector<std::uint8_t> font_character_sets;  // Word 6 font table
  std::vector<TestMark> marks;
  bool omit_table_stream = false;
  std::int64_t piece_offset_override = -1;  // stored offset of the first piece
  bool repeat_first_piece = false;          // every piece points at the first one's bytes
  // Where each story of the headers sub-document starts (the file's PlcfHdd); none if empty.
  std::vector<std::uint32_t> header_story_starts;
  std::int64_t header_stories_offset_override = -1;  // a stored offset of the starts

  std::string Build() const {
    std::string doc(1024, '\0');
    std::vector<std::uint32_t> offsets;
    std::uint32_t characters = 0;
    for (const TestPiece& piece : pieces) {
      characters += static_cast<std::uint32_t>(piece.bytes.size() / (piece.sixteen_bit ? 2 : 1));
      if (repeat_first_piece && !offsets.empty()) {
        offsets.push_back(offsets.front());
        continue;
      }
      if (doc.size() % 2) doc += '\0';
      offsets.push_back(static_cast<std::uint32_t>(doc.size()));
      doc += piece.bytes;
    }
    std::uint32_t ccp = ccp_text < 0 ? characters : static_cast<std::uint32_t>(ccp_text);
    std::string table;
    std::string& structures = word6 ? doc : table;  // Word 6 has no table stream

    // Piece table.
    std::uint32_t clx_at = 0, clx_size = 0;
    if (piece_table) {
      std::string plc;
      std::uint32_t cp = 0;
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        PutU32(plc, 4 * i, cp);
        cp += static_cast<std::uint32_t>(pieces[i].bytes.size() / (pieces[i].sixteen_bit ? 2 : 1));
      }
      PutU32(plc, 4 * pieces.size(), cp);
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::uint32_t fc = offsets[i];
        if (i == 0 && piece_offset_override >= 0)
          fc = static_cast<std::uint32_t>(piece_offset_override);
        if (!word6 && !pieces[i].sixteen_bit) fc = (fc * 2) | 0x40000000;
        std::size_t at = plc.size();
        PutU16(plc, at, 0);
        PutU32(plc, at + 2, fc);
        PutU16(plc, at + 6, 0);
      }
      std::string clx("\x01\x02\x00\x00\x00", 5);  // a property group of two bytes first
      clx += '\x02';
      PutU32(clx, clx.size(), static_cast<std::uint32_t>(plc.size()));
      clx += plc;
      clx_at = static_cast<std::uint32_t>(structures.size());
      clx_size = static_cast<std::uint32_t>(clx.size());
      structures += clx;
    }

    // Character property page for the marked runs.
    std::uint32_t chpx_at = 0, chpx_size = 0;
    if (!marks.empty()) {
      doc.resize((doc.size() + 511) / 512 * 512 + 512, '\0');
      std::uint32_t page_number = static_cast<std::uint32_t>(doc.size() / 512 - 1);
      std::string page(512, '\0');
      std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
      for (const TestMark& mark : marks) {
        std::uint32_t width = pieces[mark.piece].sixteen_bit ? 2 : 1;
        ranges.push_back(
            {offsets[mark.piece] + mark.first * width, offsets[mark.piece] + mark.end * width});
      }
      for (std::size_t i = 0; i < ranges.size(); ++i) {
        PutU32(page, 4 * i, ranges[i].first);
        PutU32(page, 4 * (i + 1), ranges[i].second);  // runs must be adjacent in tests
      }
      std::size_t offsets_at = 4 * (ranges.size() + 1);
      for (std::size_t i = 0; i < ranges.size(); ++i) {
        std::size_t props_at = 256 + 64 * i;
        page[offsets_at + i] = static_cast<char>(props_at / 2);
        page[props_at] = static_cast<char>(marks[i].grpprl.size());
        page.replace(props_at + 1, marks[i].grpprl.size(), marks[i].grpprl);
      }
      page[511] = static_cast<char>(ranges.size());
      doc.replace(page_number * 512, 512, page);
      std::string plcf;
      PutU32(plcf, 0, ranges.front().first);
      PutU32(plcf, 4, ranges.back().second);
      if (word6)
        PutU16(plcf, 8, static_cast<std::uint16_t>(page_number));
      else
        PutU32(plcf, 8, page_number);
      chpx_at = static_cast<std::uint32_t>(structures.size());
      chpx_size = static_cast<std::uint32_t>(plcf.size());
      structures += plcf;
    }

    // Word 6 font table.
    std::uint32_t fonts_at = 0, fonts_size = 0;
    if (!font_character_sets.empty()) {
      std::string fonts(2, '\0');
      for (std::uint8_t character_set : font_character_sets) {
        std::string ffn = std::string(6, '\0') + "Font" + '\0';
        ffn[0] = static_cast<char>(ffn.size() - 1);
        ffn[4] = static_cast<char>(character_set);
        fonts += ffn;
      }
      PutU16(fonts, 0, static_cast<std::uint16_t>(fonts.size()));
      fonts_at = static_cast<std::uint32_t>(doc.size());
      fonts_size = static_cast<std::uint32_t>(fonts.size());
      doc += fonts;
    }

    // Starts of the header and footer stories.
    std::uint32_t hdd_at = 0, hdd_size = 0;
    if (!header_story_starts.empty()) {
      std::string plcf;
      for (std::size_t i = 0; i < header_story_starts.size(); ++i)
        PutU32(plcf, 4 * i, header_story_starts[i]);
      hdd_at = header_stories_offset_override >= 0
                   ? static_cast<std::uint32_t>(header_stories_offset_override)
                   : static_cast<std::uint32_t>(structures.size());
      hdd_size = static_cast<std::uint32_t>(plcf.size());
      structures += plcf;
    }

    std::uint16_t all_flags = flags;
    if (word6 && piece_table) all_flags |= 0x0004;
    PutU16(doc, 0, word6 ? 0xA5DC : 0xA5EC);
    PutU16(doc, 2, n_fib ? n_fib : (word6 ? 101 : 193));
    PutU16(doc, 6, lid);
    PutU16(doc, 10, all_flags);
    PutU32(doc, 24, offsets.empty() ? 1024 : offsets[0]);
    if (word6 && !piece_table && !offsets.empty())  // the end of contiguous text
      PutU32(doc, 28, offsets[0] + characters * (pieces[0].sixteen_bit ? 2 : 1));
    if (word6) {
      PutU16(doc, 0x14, character_set);
      PutU32(doc, 0x34, ccp);
      for (std::size_t i = 0; i < ccp_sub_documents.size(); ++i)
        PutU32(doc, 0x38 + 4 * i, ccp_sub_documents[i]);
      PutU32(doc, 0xB0, hdd_at);
      PutU32(doc, 0xB4, hdd_size);
      PutU32(doc, 0xB8, chpx_at);
      PutU32(doc, 0xBC, chpx_size);
      PutU32(doc, 0xD0, fonts_at);
      PutU32(doc, 0xD4, fonts_size);
      PutU32(doc, 0x160, clx_at);
      PutU32(doc, 0x164, clx_size);
    } else {
      PutU16(doc, 32, 14);   // 14 words
      PutU16(doc, 62, 22);   // 22 longs
      PutU32(doc, 76, ccp);  // ccpText
      for (std::size_t i = 0; i < ccp_sub_documents.size(); ++i)
        PutU32(doc, 80 + 4 * i, ccp_sub_documents[i]);
      PutU16(doc, 152, 93);  // 93 offset/length pairs from 154
      PutU32(doc, 154 + 8 * 11, hdd_at);
      PutU32(doc, 154 + 8 * 11 + 4, hdd_size);
      PutU32(doc, 154 + 8 * 12, chpx_at);
      PutU32(doc, 154 + 8 * 12 + 4, chpx_size);
      PutU32(doc, 154 + 8 * 33, clx_at);
      PutU32(doc, 154 + 8 * 33 + 4, clx_size);
    }
    std::vector<std::pair<std::string, std::string>> streams{{"WordDocument", doc}};
    if (!word6 && !omit_table_stream)
      streams.push_back({(flags & 0x0200) ? "1Table" : "0Table", table});
    return WriteCompoundFile(streams);
  }
};

}  // namespace quillomar::testing
