// SPDX-License-Identifier: GPL-3.0-or-later
// Japanese writers (and Chinese and Korean ones) often type numbers in full-width forms:
// "０３－１２３４－５６７８". Phone mode folds those digits and the separators written
// with them to their ASCII forms before its candidate pass, and maps every position of
// the folded text back to the document's own text, so that numbers are still listed
// exactly as written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillomar {

class FullWidthFold {
 public:
  // The folded form of `text`, or nothing when it holds no full-width digit or sign (or
  // is longer than any document text: 4 GB).
  static std::optional<FullWidthFold> Of(std::string_view text);

  std::string_view text() const { return folded_; }
  // The offset in the document's text of offset `folded` of the folded text (also for
  // one past a character).
  std::size_t Original(std::size_t folded) const;

 private:
  std::string folded_;
  std::vector<std::uint32_t> folds_;  // folded offsets of the folded characters, ascending
};

}  // namespace quillomar
