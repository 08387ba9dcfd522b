// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the characters of a Word document's main text into the text a reader returns:
// fields give their result only, breaks and cell ends become CR, and anchors for pictures,
// notes and other objects disappear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillomar::word {

class TextBuilder {
 public:
  explicit TextBuilder(std::size_t max_field_depth) : max_field_depth_(max_field_depth) {}

  // Word for Windows 1.x/2.0 ends each paragraph with CR LF: the line feed then adds no
  // paragraph of its own.
  void JoinCrLf() { join_cr_lf_ = true; }

  // Adds one character; false when fields nest deeper than allowed.
  bool Add(char32_t c) {
    bool after_cr = last_was_cr_;
    last_was_cr_ = c == 0x0D;
    if (c == 0x0A && after_cr && join_cr_lf_) return true;
    if (c >= 0x20) {
      if (code_levels_ == 0) AppendVisible(c);
      return true;
    }
    return AddControl(c);
  }

  // Adds text already in UTF-8 that holds no control characters.
  void AddPlainUtf8(std::string_view text) {
    if (code_levels_ == 0) text_.append(text);
  }

  void Reserve(std::size_t bytes) { text_.reserve(bytes); }
  std::string Take() { return std::move(text_); }

 private:
  void AppendVisible(char32_t c);
  bool AddControl(char32_t c);

  std::string text_;
  std::vector<bool> field_in_result_;  // one entry per open field
  std::size_t code_levels_ = 0;        // open fields still in their code part
  std::size_t max_field_depth_;
  bool join_cr_lf_ = false;
  bool last_was_cr_ = false;
};

}  // namespace quillomar::word
