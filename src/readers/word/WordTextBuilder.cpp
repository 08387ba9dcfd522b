// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/word/WordTextBuilder.h"

#include "readers/encoding/TextEncoding.h"

namespace quillomar::word {
namespace {

constexpr char32_t kFieldBegin = 0x13;
constexpr char32_t kFieldSeparator = 0x14;
constexpr char32_t kFieldEnd = 0x15;

}  // namespace

void TextBuilder::AppendVisible(char32_t c) {
  if (c < 0x80) {
    text_ += static_cast<char>(c);
  } else {
    AppendUtf8(text_, c);
  }
}

bool TextBuilder::AddControl(char32_t c) {
  switch (c) {
    case kFieldBegin:
      if (field_in_result_.size() >= max_field_depth_) return false;
      field_in_result_.push_back(false);
      ++code_levels_;
      return true;
    case kFieldSeparator:
      if (!field_in_result_.empty() && !field_in_result_.back()) {
        field_in_result_.back() = true;
        --code_levels_;
      }
      return true;
    case kFieldEnd:
      // A field that never reached its separator shows nothing.
      if (!field_in_result_.empty()) {
        if (!field_in_result_.back()) --code_levels_;
        field_in_result_.pop_back();
      }
      return true;
    default:
      break;
  }
  if (code_levels_ != 0) return true;
  switch (c) {
    case 0x07:  // end of a table cell or row
    case 0x0A:
    case 0x0B:  // manual line break
    case 0x0C:  // page or section break
    case 0x0D:  // paragraph end
    case 0x0E:  // column break
      text_ += '\r';
      break;
    case 0x09:
      text_ += '\t';
      break;
    case 0x1E:
      text_ += '-';
      break;  // non-breaking hyphen
    default:
      // Optional hyphens (0x1F), anchors of pictures, drawings, notes and comments
      // (0x01, 0x08, 0x02, 0x05) and the other marks have no text of their own.
      break;
  }
  return true;
}

}  // namespace quillomar::word
