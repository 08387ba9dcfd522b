// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/word/WordMainText.h"

#include <algorithm>
#include <array>

#include "readers/compound/WordBytes.h"
#include "readers/encoding/TextEncoding.h"
#include "readers/word/WordCodePage.h"
#include "readers/word/WordTextBuilder.h"

namespace quillomar::word {
namespace {

using ByteTable = std::array<char32_t, 256>;

bool IsDoubleByteCodePage(int code_page) {
  return code_page == 932 || code_page == 936 || code_page == 949 || code_page == 950;
}

ByteTable SingleByteTable(int code_page) {
  if (code_page == 0) return CompressedPieceTable();
  ByteTable table{};
  for (unsigned b = 0; b < 256; ++b)
    table[b] = CodePageToUnicode(static_cast<unsigned char>(b), code_page);
  return table;
}

// Decodes stretches of one piece whose properties do not change.
class PieceDecoder {
 public:
  PieceDecoder(const MainTextSource& source, TextBuilder& builder)
      : source_(source),
        builder_(builder),
        table_(SingleByteTable(source.code_page)),
        double_byte_(source.code_page) {}

  // False when fields nest too deeply.
  bool Decode(std::string_view bytes, bool sixteen_bit, char16_t symbol) {
    if (symbol != 0) return DecodeSymbols(bytes, sixteen_bit, symbol);
    if (sixteen_bit) return DecodeUtf16(bytes);
    if (IsDoubleByteCodePage(source_.code_page)) return DecodeDoubleByte(bytes);
    for (unsigned char byte : bytes)
      if (!builder_.Add(table_[byte])) return false;
    return true;
  }

 private:
  bool DecodeUtf16(std::string_view bytes) {
    std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t k) -> char32_t {
      return static_cast<unsigned char>(bytes[2 * k]) |
             (static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * k + 1])) << 8);
    };
    for (std::size_t k = 0; k < units; ++k) {
      char32_t c = unit(k);
      if (c >= 0xD800 && c <= 0xDBFF && k + 1 < units) {
        char32_t low = unit(k + 1);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          ++k;
        }
      }
      if (!builder_.Add(c)) return false;
    }
    return true;
  }

  // Far East code pages: lead bytes are never control characters, so text decodes in
  // long stretches whose control characters come through as themselves. A stretch ends
  // only where a control character follows a byte that may be a lead byte: a damaged
  // character must not swallow the control character after it.
  bool DecodeDoubleByte(std::string_view bytes) {
    std::size_t start = 0;
    for (std::size_t i = FindControlByte(bytes, 0);; i = FindControlByte(bytes, i + 1)) {
      bool end = i == bytes.size();
      if (!end && (i == 0 || static_cast<unsigned char>(bytes[i - 1]) < 0x80)) continue;
      if (!DecodeStretch(bytes.substr(start, i - start))) return false;
      if (end) return true;
      if (!builder_.Add(static_cast<unsigned char>(bytes[i]))) return false;
      start = i + 1;
    }
  }

  bool DecodeStretch(std::string_view bytes) {
    decoded_.clear();
    double_byte_.Append(bytes, decoded_);
    std::string_view decoded(decoded_);
    std::size_t start = 0;
    for (std::size_t i = FindControlByte(decoded, 0);; i = FindControlByte(decoded, i + 1)) {
      if (i > start) builder_.AddPlainUtf8(decoded.substr(start, i - start));
      if (i == decoded.size()) return true;
      if (!builder_.Add(static_cast<unsigned char>(decoded[i]))) return false;
      start = i + 1;
    }
  }

  // A symbol run stores a placeholder; the character shown is in its properties.
  bool DecodeSymbols(std::string_view bytes, bool sixteen_bit, char16_t symbol) {
    std::size_t width = sixteen_bit ? 2 : 1;
    for (std::size_t i = 0; i + width <= bytes.size(); i += width) {
      char32_t stored = static_cast<unsigned char>(bytes[i]);
      if (sixteen_bit)
        stored |= static_cast<char32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
      if (!builder_.Add(stored < 0x20 ? stored : symbol)) return false;
    }
    return true;
  }

  const MainTextSource& source_;
  TextBuilder& builder_;
  ByteTable table_;
  CodePageDecoder double_byte_;  // one converter for the whole document
  std::string decoded_;
};

// Walks the bytes of one piece from `byte_offset` in stretches that lie wholly inside or
// outside one property run; false when fields nest too deeply.
bool DecodePiece(std::string_view bytes, std::uint64_t byte_offset, bool sixteen_bit,
                 const std::vector<CharacterRun>& runs, PieceDecoder& decoder) {
  std::uint32_t width = sixteen_bit ? 2 : 1;
  std::uint64_t position = byte_offset, end = position + bytes.size();
  auto run = std::upper_bound(runs.begin(), runs.end(), position,
                              [](std::uint64_t pos, const CharacterRun& r) { return pos < r.end; });
  while (position < end) {
    bool inside = run != runs.end() && run->begin <= position;
    std::uint64_t stop = end;
    if (run != runs.end()) stop = std::min<std::uint64_t>(end, inside ? run->end : run->begin);
    // Keep whole characters: a run boundary inside a 16-bit character moves to its end.
    stop = std::min(end, position + (stop - position + width - 1) / width * width);
    std::string_view stretch = bytes.substr(position - byte_offset, stop - position);
    bool deleted = inside && run->deleted;
    if (!deleted && !decoder.Decode(stretch, sixteen_bit, inside ? run->symbol : 0)) return false;
    position = stop;
    while (run != runs.end() && run->end <= position) ++run;
  }
  return true;
}

ReadResult DecodeRange(const MainTextSource& source, std::uint64_t begin, std::uint64_t end,
                       std::uint64_t& budget, TextBuilder& builder) {
  PieceDecoder decoder(source, builder);
  // The first piece that reaches past `begin`: pieces are sorted and do not overlap.
  auto piece = std::partition_point(source.pieces.begin(), source.pieces.end(),
                                    [&](const Piece& p) { return p.cp_end <= begin; });
  for (; piece != source.pieces.end() && piece->cp_begin < end; ++piece) {
    std::uint64_t first = std::max<std::uint64_t>(piece->cp_begin, begin);
    std::uint64_t characters = std::min<std::uint64_t>(piece->cp_end, end) - first;
    if (characters > budget)
      return ReadResult::Failure("damaged document: piece table repeats the text too often");
    budget -= characters;
    std::uint64_t width = piece->sixteen_bit ? 2 : 1;
    std::uint64_t byte_offset = piece->byte_offset + (first - piece->cp_begin) * width;
    auto bytes = Slice(source.word_document, byte_offset, characters * width);
    if (!bytes)
      return ReadResult::Failure(
          "damaged document: piece table points outside the WordDocument stream");
    if (!DecodePiece(*bytes, byte_offset, piece->sixteen_bit, source.runs, decoder))
      return ReadResult::Failure("damaged document: fields nested more than " +
                                 std::to_string(source.max_field_depth) + " deep");
  }
  return ReadResult::Text(builder.Take());
}

TextBuilder MakeBuilder(const MainTextSource& source) {
  TextBuilder builder(source.max_field_depth);
  if (source.cr_lf_paragraphs) builder.JoinCrLf();
  return builder;
}

}  // namespace

std::uint64_t CharacterBudget(const MainTextSource& source) {
  return 2 * std::uint64_t{source.word_document.size()};
}

ReadResult BuildMainText(const MainTextSource& source) {
  TextBuilder builder = MakeBuilder(source);
  builder.Reserve(std::min<std::size_t>(source.ccp_text, source.word_document.size()) + 16);
  std::uint64_t budget = CharacterBudget(source);
  return DecodeRange(source, 0, source.ccp_text, budget, builder);
}

ReadResult BuildTextRange(const MainTextSource& source, std::uint64_t begin, std::uint64_t end,
                          std::uint64_t& budget) {
  TextBuilder builder = MakeBuilder(source);
  return DecodeRange(source, begin, end, budget, builder);
}

}  // namespace quillomar::word
