// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/word/WordCodePage.h"

#include <algorithm>
#include <map>

#include "readers/compound/WordBytes.h"
#include "readers/encoding/TextEncoding.h"

namespace quillomar::word {
namespace {

// Compared with the Word 6/95 character set field: a Macintosh document is read as code page 10000
// whatever its fonts say.
constexpr std::uint16_t kMacintoshCharacterSet = 256;

// Counts the character sets of the fonts in a Word 6/95 font table: a total length,
// then one entry per font (its length less one, then flags, weight and character set).
std::map<unsigned, int> CountFontCharacterSets(const Fib& fib, std::string_view word_document) {
  std::map<unsigned, int> counts;
  auto table = Slice(word_document, fib.sttbf_ffn.fc, fib.sttbf_ffn.lcb);
  if (!table) return counts;
  // The table's first two bytes give its total length, capped at the slice so a length larger than
  // the table reads nothing past it; without a length, end is 0 and no font is counted.
  std::size_t end = std::min<std::size_t>(table->size(), ReadU16(*table, 0).value_or(0));
  std::size_t at = 2;
  while (at < end) {
    // An entry's first byte is its length less one, so size is at least 1 and the walk always
    // advances; a byte of 39 gives a 40-byte entry.
    std::size_t size = std::size_t{ReadU8(*table, at).value_or(0)} + 1;
    // The character set sits at byte 4 of an entry, and an entry cut off by the end is not
    // counted.
    if (auto character_set = ReadU8(*table, at + 4); character_set && at + size <= end)
      ++counts[*character_set];
    at += size;
  }
  return counts;
}

}  // namespace

int CodePageOfCharacterSet(unsigned character_set) {
  switch (character_set) {
    case 0:
      return 1252;
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    default:
      return 0;  // default, symbol, OEM, Macintosh: no text code page
  }
}

// Chinese variants are matched by full language id first, because their primary language alone
// cannot tell 950 from 936; likewise 0x0C1A shares primary 0x1A with the languages sent to 1250.
int CodePageOfLanguage(unsigned lid) {
  switch (lid) {
    case 0x0404:
    case 0x0C04:
    case 0x1404:
      return 950;
    case 0x0804:
    case 0x1004:
      return 936;
    case 0x0C1A:
      return 1251;  // Serbian in Cyrillic
    default:
      break;
  }
  // The low ten bits are the primary language: 0x0419 gives 0x19, so 1251; any primary not listed
  // falls back to 1252.
  switch (lid & 0x3FF) {
    case 0x01:
    case 0x20:
    case 0x29:
      return 1256;
    case 0x02:
    case 0x19:
    case 0x22:
    case 0x23:
    case 0x2F:
    case 0x3F:
      return 1251;
    case 0x05:
    case 0x0E:
    case 0x15:
    case 0x18:
    case 0x1A:
    case 0x1B:
    case 0x1C:
    case 0x24:
      return 1250;
    case 0x08:
      return 1253;
    case 0x0D:
      return 1255;
    case 0x11:
      return 932;
    case 0x12:
      return 949;
    case 0x1E:
      return 874;
    case 0x1F:
      return 1254;
    case 0x25:
    case 0x26:
    case 0x27:
      return 1257;
    case 0x2A:
      return 1258;
    default:
      return 1252;
  }
}

int Word6CodePage(const Fib& fib, std::string_view word_document) {
  if (fib.character_set == kMacintoshCharacterSet) return 10000;
  std::map<unsigned, int> counts = CountFontCharacterSets(fib, word_document);
  int best_code_page = 0, best_count = 0;
  bool western = false;
  // The map visits character sets in ascending order, and the strict comparison below keeps the
  // lower set when counts tie.
  for (auto [character_set, count] : counts) {
    int code_page = CodePageOfCharacterSet(character_set);
    if (code_page == 1252) western = true;
    // Western and textless sets never compete, so one Cyrillic font outweighs ten Western ones:
    // counts {0: 10, 204: 1} give 1251.
    if (code_page != 0 && code_page != 1252 && count > best_count) {
      best_code_page = code_page;
      best_count = count;
    }
  }
  if (best_code_page != 0) return best_code_page;
  return western ? 1252 : CodePageOfLanguage(fib.lid);
}

const std::array<char32_t, 256>& CompressedPieceTable() {
  // Built once, on the first call, by the lambda; the function-local static makes that
  // initialization happen only once even across threads.
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = b;
    // Only these bytes are remapped; 0x80, 0x81, 0x8D-0x90, 0x9D and 0x9E stay as their own code
    // points.
    for (unsigned b : {0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x91,
                       0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9F})
      t[b] = CodePageToUnicode(static_cast<unsigned char>(b), 1252);
    return t;
  }();
  return table;
}

}  // namespace quillomar::word
