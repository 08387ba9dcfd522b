// SPDX-License-Identifier: GPL-3.0-or-later
// The word scanner behind the extractor. Its result is that of splitting the text at
// CR LF, then TAB, then CR, then space (a line feed ends a word only right after a
// carriage return), keeping the words that hold a digit. The Unicode space separators
// (no-break, figure, narrow no-break, ideographic and the rest, in UTF-8) end a word
// like a space. Most words hold no digit, so it looks for digits sixteen bytes at a
// time and only then walks out to the word's ends.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillomar::phone_words {

enum CharClass : std::uint8_t {
  kOther = 0,           // stays in the word and makes it fail the character test
  kDigit = 1,           // 0-9
  kPhoneSeparator = 2,  // + - ( ) .
  kWordEnd = 3,         // TAB, CR, space and, when blanking, the 25 punctuation characters
  kLineFeed = 4,        // ends a word only when it follows a carriage return
};

inline constexpr std::string_view kBlankedPunctuation = ",!\"#$%&'*/:;<=>?[\\]^`{|}~";

constexpr std::array<std::uint8_t, 256> MakeClassTable(bool blank_punctuation) {
  std::array<std::uint8_t, 256> table{};
  for (char c = '0'; c <= '9'; ++c) table[static_cast<unsigned char>(c)] = kDigit;
  for (char c : std::string_view("+-().")) table[static_cast<unsigned char>(c)] = kPhoneSeparator;
  table['\t'] = table['\r'] = table[' '] = kWordEnd;
  table['\n'] = kLineFeed;
  if (blank_punctuation)
    for (char c : kBlankedPunctuation) table[static_cast<unsigned char>(c)] = kWordEnd;
  return table;
}

// Index of the first ASCII digit at or after `from`, or `size` when there is none.
inline std::size_t FindDigit(const char* data, std::size_t from, std::size_t size) {
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i shift = _mm_set1_epi8(static_cast<char>(128 - '0'));
  const __m128i limit = _mm_set1_epi8(static_cast<char>(-128 + 10));
  for (; i + 16 <= size; i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    // '0'..'9' map to -128..-119 after the shift: a signed compare picks them out.
    int mask = _mm_movemask_epi8(_mm_cmplt_epi8(_mm_add_epi8(bytes, shift), limit));
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  for (; i < size; ++i)
    if (static_cast<unsigned char>(data[i] - '0') < 10) return i;
  return size;
}

// Byte length of the Unicode space separator (other than the ASCII space) that starts
// at `i`, or 0: U+00A0, U+1680, U+2000-U+200A, U+202F, U+205F, U+3000.
inline std::size_t SpaceSeparatorAt(const char* data, std::size_t i, std::size_t size) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(data[k]); };
  const unsigned char lead = byte(i);
  if (lead == 0xC2) return i + 1 < size && byte(i + 1) == 0xA0 ? 2 : 0;
  if (lead < 0xE1 || lead > 0xE3 || i + 2 >= size) return 0;
  const unsigned char second = byte(i + 1), third = byte(i + 2);
  if (lead == 0xE1) return second == 0x9A && third == 0x80 ? 3 : 0;
  if (lead == 0xE3) return second == 0x80 && third == 0x80 ? 3 : 0;
  if (second == 0x80) return (third >= 0x80 && third <= 0x8A) || third == 0xAF ? 3 : 0;
  return second == 0x81 && third == 0x9F ? 3 : 0;
}

// True when a Unicode space separator ends with the byte at `i`.
inline bool SpaceSeparatorEndsAt(const char* data, std::size_t i, std::size_t size) {
  if (static_cast<unsigned char>(data[i]) < 0x80) return false;
  if (i >= 1 && SpaceSeparatorAt(data, i - 1, size) == 2) return true;
  return i >= 2 && SpaceSeparatorAt(data, i - 2, size) == 3;
}

// Calls visit(word, stripped_length, only_phone_characters) for each word of `text` that
// holds a digit, in text order. stripped_length counts the bytes left once the phone
// separators are taken out; it matters only for words of phone characters, all ASCII.
template <bool kBlankPunctuation, typename Visit>
void ForEachNumberWord(std::string_view text, Visit&& visit) {
  static constexpr auto kClass = MakeClassTable(kBlankPunctuation);
  const char* data = text.data();
  const std::size_t size = text.size();
  auto class_at = [&](std::size_t i) { return kClass[static_cast<unsigned char>(data[i])]; };
  auto ends_word = [&](std::size_t i) {
    std::uint8_t c = class_at(i);
    return c == kWordEnd || (c == kLineFeed && i > 0 && data[i - 1] == '\r');
  };
  // Non-ASCII bytes are rare beside digits, so the separator tests run only on them.
  auto word_ends_after = [&](std::size_t i) {  // no word goes on past byte i
    return ends_word(i) || SpaceSeparatorEndsAt(data, i, size);
  };
  auto word_ends_at = [&](std::size_t i) {  // no word goes on from byte i
    return ends_word(i) ||
           (static_cast<unsigned char>(data[i]) >= 0x80 && SpaceSeparatorAt(data, i, size) != 0);
  };
  std::size_t resume = 0;  // everything before this belongs to words already visited
  while (true) {
    std::size_t digit = FindDigit(data, resume, size);
    if (digit >= size) return;
    std::size_t start = digit;
    while (start > resume && !word_ends_after(start - 1)) --start;
    std::size_t end = digit + 1;
    std::size_t separators = 0;
    bool only_phone = true;
    for (std::size_t i = start; i < end; ++i) {
      std::uint8_t c = class_at(i);
      separators += (c == kPhoneSeparator);
      only_phone &= (c == kDigit || c == kPhoneSeparator);
    }
    for (; end < size && !word_ends_at(end); ++end) {
      std::uint8_t c = class_at(end);
      separators += (c == kPhoneSeparator);
      only_phone &= (c == kDigit || c == kPhoneSeparator);
    }
    std::string_view word(data + start, end - start);
    visit(word, word.size() - separators, only_phone);
    resume = end;
  }
}

}  // namespace quillomar::phone_words
