// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/FullWidthFold.h"

#include <algorithm>
#include <limits>

namespace quillomar {
namespace {

// Every character folded here is three bytes in UTF-8 and one byte once folded.
constexpr std::size_t kFoldedBytes = 3;

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// U+FF00-U+FF3F start with these two bytes: the full-width digits, signs and capitals.
bool StartsFullWidthForm(std::string_view text, std::size_t i) {
  return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
         static_cast<unsigned char>(text[i + 1]) == 0xBC;
}

// The ASCII form of the full-width digit or sign at `i`, or 0. Full-width letters and
// the other signs stay as they are: only what a number is written with is folded.
char AsciiFormAt(std::string_view text, std::size_t i) {
  if (!StartsFullWidthForm(text, i)) return 0;
  const unsigned char third = static_cast<unsigned char>(text[i + 2]);
  if (third >= 0x90 && third <= 0x99) return static_cast<char>('0' + (third - 0x90));  // ０-９
  switch (third) {
    case 0x88:
      return '(';  // （
    case 0x89:
      return ')';  // ）
    case 0x8B:
      return '+';  // ＋
    case 0x8D:
      return '-';  // －
    case 0x8E:
      return '.';  // ．
    case 0x8F:
      return '/';  // ／
    default:
      return 0;
  }
}

bool IsDigitAt(std::string_view text, std::size_t i) {
  if (i >= text.size()) return false;
  const char ascii = AsciiFormAt(text, i);
  return IsAsciiDigit(ascii != 0 ? ascii : text[i]);
}

bool IsDigitBefore(std::string_view text, std::size_t i) {
  return (i >= 1 && IsAsciiDigit(text[i - 1])) ||
         (i >= kFoldedBytes && IsAsciiDigit(AsciiFormAt(text, i - kFoldedBytes)));
}

// The ASCII form of what is at `i` when it is folded, or 0. The prolonged sound mark
// "ー" (U+30FC) is typed for a dash between digits; elsewhere it is part of a word.
char FoldAt(std::string_view text, std::size_t i) {
  if (const char ascii = AsciiFormAt(text, i)) return ascii;
  const bool sound_mark = text.substr(i, kFoldedBytes) == "\xE3\x83\xBC";
  return sound_mark && IsDigitBefore(text, i) && IsDigitAt(text, i + kFoldedBytes) ? '-' : 0;
}

// The first character of `text` that is folded, or npos. Most documents hold no
// full-width form and no such mark: two searches settle it.
std::size_t FirstFold(std::string_view text) {
  std::size_t first = std::string_view::npos;
  for (std::string_view lead : {std::string_view("\xEF\xBC"), std::string_view("\xE3\x83\xBC")}) {
    for (std::size_t i = text.find(lead); i < first; i = text.find(lead, i + 1)) {
      if (FoldAt(text, i) != 0) {
        first = i;
        break;
      }
    }
  }
  return first;
}

}  // namespace

std::optional<FullWidthFold> FullWidthFold::Of(std::string_view text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  std::size_t i = FirstFold(text);
  if (i == std::string_view::npos) return std::nullopt;
  FullWidthFold fold;
  fold.folded_.reserve(text.size());
  fold.folded_.append(text.substr(0, i));
  while (i < text.size()) {
    if (const char ascii = FoldAt(text, i)) {
      fold.folds_.push_back(static_cast<std::uint32_t>(fold.folded_.size()));
      fold.folded_ += ascii;
      i += kFoldedBytes;
    } else {
      fold.folded_ += text[i++];
    }
  }
  return fold;
}

std::size_t FullWidthFold::Original(std::size_t folded) const {
  const auto before = std::lower_bound(folds_.begin(), folds_.end(), folded) - folds_.begin();
  return folded + static_cast<std::size_t>(before) * (kFoldedBytes - 1);
}

}  // namespace quillomar
