// SPDX-License-Identifier: GPL-3.0-or-later
// Collects the RTF reader's text as UTF-8: ASCII, code-page bytes (a multibyte code
// page's lead and trail bytes decoded together) and UTF-16 code units (surrogates joined).
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quillomar {

class RtfTextBuilder {
 public:
  void AppendUtf8(std::string_view text);
  void AppendCodePageByte(std::uint8_t byte, int code_page);
  void AppendUtf16Unit(std::uint16_t unit);
  void AppendCodePoint(char32_t code_point);

  // True after a multibyte code page's lead byte: the next byte, even an ASCII one, is its
  // trail byte.
  bool AwaitingTrailByte() const { return lead_byte_pending_; }
  int TrailByteCodePage() const { return lead_code_page_; }

  std::string Finish();

 private:
  // Drops a lead byte without trail or a high surrogate without low one as U+FFFD.
  void CloseUnfinished();

  // Decodes bytes of a multibyte code page, remembering each character: iconv per
  // character would make documents written without \uN slow.
  const std::string& DecodeMultiByte(std::uint16_t bytes, int code_page);

  // The characters of single-byte code pages, kept per code page so that a byte costs a
  // lookup even when fonts of several code pages alternate.
  char32_t SingleByte(std::uint8_t byte, int code_page);

  using ByteTable = std::array<char32_t, 256>;
  std::string text_;
  std::unordered_map<int, ByteTable> byte_tables_;
  const ByteTable* byte_table_ = nullptr;
  int byte_table_code_page_ = INT_MIN;
  std::unordered_map<std::uint64_t, std::string> decoded_;
  bool lead_byte_pending_ = false;
  std::uint8_t lead_byte_ = 0;
  int lead_code_page_ = 0;
  std::uint16_t high_surrogate_ = 0;
};

}  // namespace quillomar
