// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions of 8- and 16-bit encodings to UTF-8, shared by the readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillomar {

class DoubleByteCodePage;

// Appends the code point as UTF-8 (an invalid one as U+FFFD).
void AppendUtf8(std::string& out, char32_t code_point);

bool IsValidUtf8(std::string_view bytes);

// The position of the first byte below 0x20 (a control character in ASCII, UTF-8 and the
// Far East code pages) at or after `from`, or bytes.size() when there is none. Eight
// bytes are tested at a time: text runs long between control characters.
std::size_t FindControlByte(std::string_view bytes, std::size_t from);

// Windows code pages 874, 1250-1258 and 437/850 (others fall back to 1252).
std::string DecodeCodePage(std::string_view bytes, int code_page);
char32_t CodePageToUnicode(unsigned char byte, int code_page);

// Decodes many stretches of one code page with a single converter: opening one costs far
// more than converting a short stretch.
class CodePageDecoder {
 public:
  explicit CodePageDecoder(int code_page);
  ~CodePageDecoder();
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;

  // Appends `bytes` decoded as UTF-8 to `out`; each call starts afresh.
  void Append(std::string_view bytes, std::string& out);

 private:
  int code_page_;
  const DoubleByteCodePage* double_byte_ = nullptr;  // the Far East code pages' tables
  void* converter_ = nullptr;                        // an iconv_t for UTF-8
};

// UTF-16 code units (as read from a file) to UTF-8; unpaired surrogates become U+FFFD.
std::string DecodeUtf16(std::string_view bytes, bool big_endian);

// A text that starts with a byte order mark says its own encoding: UTF-16 comes back
// decoded; a UTF-8 mark is taken off `bytes`, which then await decoding like any other.
std::optional<std::string> DecodeByByteOrderMark(std::string_view& bytes);

}  // namespace quillomar
