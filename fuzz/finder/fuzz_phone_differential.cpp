// SPDX-License-Identifier: GPL-3.0-or-later
// The extractor against a plain reference written for clarity, not speed: blank the
// punctuation, turn the Unicode spaces into spaces, cut the text at CR LF, then TAB, then
// CR, then space, and test each word.
// Any difference between the two is a crash. The first two bytes of the input choose
// which lengths are ticked; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "finder/Phone.h"

namespace {

class NoReport : public quillomar::ErrorReport {
 public:
  void ShowApplicationError(const std::string&, const std::string&, int) override {}
};

using Words = std::vector<std::string>;

// Cuts each piece at every occurrence of `separator`, dropping nothing but the separator.
Words CutAt(const Words& pieces, std::string_view separator) {
  Words cut;
  for (const std::string& piece : pieces) {
    std::size_t from = 0;
    while (true) {
      std::size_t at = piece.find(separator, from);
      cut.push_back(piece.substr(from, at == std::string::npos ? std::string::npos : at - from));
      if (at == std::string::npos) break;
      from = at + separator.size();
    }
  }
  return cut;
}

// The Unicode space separators other than the space, which end a word like it.
constexpr std::string_view kUnicodeSpaces[] = {
    "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005",
    "\u2006", "\u2007", "\u2008", "\u2009", "\u200a", "\u202f", "\u205f", "\u3000"};

Words ReferenceWords(std::string text, bool blank_punctuation) {
  for (std::string_view space : kUnicodeSpaces)
    for (std::size_t at = 0; (at = text.find(space, at)) != std::string::npos; ++at)
      text.replace(at, space.size(), " ");
  if (blank_punctuation)
    for (char& c : text)
      if (std::string_view(",!\"#$%&'*/:;<=>?[\\]^`{|}~").find(c) != std::string_view::npos)
        c = ' ';
  Words words = CutAt(CutAt(CutAt(CutAt({text}, "\r\n"), "\t"), "\r"), " ");
  Words kept;
  for (std::string& word : words)
    if (!word.empty()) kept.push_back(std::move(word));
  return kept;
}

bool HoldsDigit(const std::string& word) {
  for (char c : word)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// A word is a number when it holds only digits and "+-()." and its digit count is ticked.
Words ReferenceNumbers(const std::string& text, const std::vector<bool>& ticked) {
  Words numbers;
  std::set<std::string> seen;
  for (const std::string& word : ReferenceWords(text, true)) {
    std::size_t digits = 0;
    bool only_phone = true;
    for (char c : word) {
      if (c >= '0' && c <= '9')
        ++digits;
      else if (std::string_view("+-().").find(c) == std::string_view::npos)
        only_phone = false;
    }
    if (!only_phone || digits < 5 || digits > 15 || !ticked[digits - 5]) continue;
    if (seen.insert(word).second) numbers.push_back(word);
  }
  return numbers;
}

Words ReferenceNumberWords(const std::string& text) {
  Words kept;
  for (std::string& word : ReferenceWords(text, false))
    if (HoldsDigit(word)) kept.push_back(std::move(word));
  return kept;
}

void CrashUnlessEqual(const Words& product, const Words& reference, const char* what) {
  if (product == reference) return;
  std::fprintf(stderr, "%s: the extractor gives %zu words, the reference %zu\n", what,
               product.size(), reference.size());
  for (std::size_t i = 0; i < product.size() || i < reference.size(); ++i) {
    const char* ours = i < product.size() ? product[i].c_str() : "(none)";
    const char* theirs = i < reference.size() ? reference[i].c_str() : "(none)";
    std::fprintf(stderr, "  %zu: [%s] [%s]\n", i, ours, theirs);
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quillomar::PhoneLengthOptions;
  unsigned ticks = size >= 2 ? data[0] | (data[1] << 8) : 0xFFFF;
  std::string text(reinterpret_cast<const char*>(data) + (size >= 2 ? 2 : 0),
                   size >= 2 ? size - 2 : size);
  quillomar::PhoneLengthModel lengths;
  std::vector<bool> ticked(PhoneLengthOptions::kCount);
  for (int i = 0; i < PhoneLengthOptions::kCount; ++i) {
    ticked[static_cast<std::size_t>(i)] = (ticks >> i) & 1;
    lengths.SetTickState(
        i, ticked[static_cast<std::size_t>(i)] ? quillomar::kTicked : quillomar::kUnticked);
  }
  NoReport report;
  quillomar::Phone phone(lengths, report);
  quillomar::SeenNumbers seen;
  CrashUnlessEqual(phone.ExtractPhoneToArray(text, seen), ReferenceNumbers(text, ticked),
                   "numbers");
  CrashUnlessEqual(phone.ExtractWithNumberWords(text), ReferenceNumberWords(text), "number words");
  return 0;
}
