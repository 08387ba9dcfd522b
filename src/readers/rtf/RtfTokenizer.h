// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts Rich Text Format bytes into tokens: group braces, control words and symbols,
// \'hh bytes and runs of literal text. Every call advances; \binN data is skipped here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillomar {

enum class RtfTokenKind {
  kEnd,            // no more input
  kGroupStart,     // {
  kGroupEnd,       // }
  kControlWord,    // \name or \nameN; `name`, `has_parameter`, `parameter`
  kControlSymbol,  // \ followed by one non-letter; `symbol`
  kHexByte,        // \'hh; `byte`
  kText,           // literal text without braces, backslashes, CR or LF; `text`
  kBinary,         // \binN and its N bytes of data, already passed over
};

struct RtfToken {
  RtfTokenKind kind = RtfTokenKind::kEnd;
  std::string_view name;  // control word letters
  std::string_view text;  // literal text
  std::int32_t parameter = 0;
  bool has_parameter = false;
  char symbol = 0;
  std::uint8_t byte = 0;
};

class RtfTokenizer {
 public:
  explicit RtfTokenizer(std::string_view bytes) : bytes_(bytes) {}

  RtfToken Next();
  std::size_t position() const { return pos_; }

 private:
  RtfToken ReadControl();
  RtfToken ReadControlWord();
  RtfToken ReadText();

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace quillomar
