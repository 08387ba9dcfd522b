// SPDX-License-Identifier: GPL-3.0-or-later
// Tokenizer of Rich Text Format (see RtfTokenizer.h).
#include "readers/rtf/RtfTokenizer.h"

#include <algorithm>
#include <array>

namespace quillomar {
namespace {

// Parameter digits saturate at the largest int32_t, so the cast in ReadControlWord never
// overflows; a negative parameter stops at -0x7FFFFFFF.
constexpr std::int64_t kParameterLimit = 0x7FFFFFFF;

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// -1 marks a character that is not a hex digit; ReadControl tests both digits of \'hh against it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Bytes that end a run of literal text.
constexpr std::array<bool, 256> kTextStops = [] {
  // Every other byte, including NUL and bytes of 0x80 and above, continues a text run.
  std::array<bool, 256> stops{};
  stops['{'] = stops['}'] = stops['\\'] = stops['\r'] = stops['\n'] = true;
  return stops;
}();

}  // namespace

// Past the end it returns a default token, of kind kEnd, however often it is called.
RtfToken RtfTokenizer::Next() {
  // Line ends outside control words carry no meaning in RTF.
  while (pos_ < bytes_.size() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n')) ++pos_;
  RtfToken token;
  if (pos_ >= bytes_.size()) return token;
  switch (bytes_[pos_]) {
    case '{':
      ++pos_;
      token.kind = RtfTokenKind::kGroupStart;
      return token;
    case '}':
      ++pos_;
      token.kind = RtfTokenKind::kGroupEnd;
      return token;
    case '\\':
      return ReadControl();
    default:
      return ReadText();
  }
}

RtfToken RtfTokenizer::ReadText() {
  std::size_t start = pos_;
  while (pos_ < bytes_.size() && !kTextStops[static_cast<unsigned char>(bytes_[pos_])]) ++pos_;
  RtfToken token;
  token.kind = RtfTokenKind::kText;
  // The text is a view into the input, valid only while those bytes live.
  token.text = bytes_.substr(start, pos_ - start);
  return token;
}

RtfToken RtfTokenizer::ReadControl() {
  ++pos_;  // the backslash
  RtfToken token;
  // A trailing backslash gives a kEnd token, leaving pos_ at the end.
  if (pos_ >= bytes_.size()) return token;  // a lone backslash at the end
  char c = bytes_[pos_];
  if (IsLetter(c)) return ReadControlWord();
  // Consumes the symbol character, or the quote of \'.
  ++pos_;
  if (c == '\'') {
    // With fewer than two hex digits the quote is reported as a control symbol, and what follows
    // is read again as text. For "\'4z" that is the symbol ' and then the text "4z".
    int high = pos_ < bytes_.size() ? HexValue(bytes_[pos_]) : -1;
    int low = pos_ + 1 < bytes_.size() ? HexValue(bytes_[pos_ + 1]) : -1;
    if (high >= 0 && low >= 0) {
      pos_ += 2;
      token.kind = RtfTokenKind::kHexByte;
      token.byte = static_cast<std::uint8_t>(high * 16 + low);
      return token;
    }
  }
  token.kind = RtfTokenKind::kControlSymbol;
  // A backslash before a line end stands for \par.
  token.symbol = (c == '\r' || c == '\n') ? '\n' : c;
  return token;
}

RtfToken RtfTokenizer::ReadControlWord() {
  RtfToken token;
  token.kind = RtfTokenKind::kControlWord;
  std::size_t start = pos_;
  while (pos_ < bytes_.size() && IsLetter(bytes_[pos_])) ++pos_;
  token.name = bytes_.substr(start, pos_ - start);
  bool negative = false;
  // A hyphen is a minus sign only when a digit follows; "\li-x" gives the word "li" and leaves
  // "-x" as text.
  if (pos_ + 1 < bytes_.size() && bytes_[pos_] == '-' && IsDigit(bytes_[pos_ + 1])) {
    negative = true;
    ++pos_;
  }
  std::int64_t value = 0;
  while (pos_ < bytes_.size() && IsDigit(bytes_[pos_])) {
    token.has_parameter = true;
    // "\fs24" accumulates 2, then 24; 40 digits of 9 stop at kParameterLimit instead of wrapping.
    value = std::min(value * 10 + (bytes_[pos_] - '0'), kParameterLimit);
    ++pos_;
  }
  token.parameter = static_cast<std::int32_t>(negative ? -value : value);
  // Only one delimiting space is consumed; a second space starts text.
  if (pos_ < bytes_.size() && bytes_[pos_] == ' ') ++pos_;  // the delimiting space
  if (token.name == "bin") {
    // A missing or negative count skips nothing. The count is capped by the bytes left, so pos_
    // never passes the end.
    std::size_t count = token.parameter > 0 ? static_cast<std::size_t>(token.parameter) : 0;
    pos_ += std::min(count, bytes_.size() - pos_);
    token.kind = RtfTokenKind::kBinary;
  }
  return token;
}

}  // namespace quillomar
