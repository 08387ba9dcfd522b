// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/picture/OcrLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace quillomar {

namespace {

// Where each block's lines end on the right: its longest line's end.
std::vector<int> BlockRights(const std::vector<OcrWord>& words) {
  std::vector<int> rights;
  for (const OcrWord& word : words) {
    if (word.starts_block || rights.empty()) rights.push_back(0);
    rights.back() = std::max(rights.back(), word.right);
  }
  return rights;
}

// Letters' height a wrapped line may stop short of its block's right edge by.
constexpr int kWrapRoom = 6;

}  // namespace

std::string LayOutWords(const std::vector<OcrWord>& words) {
  const std::vector<int> block_rights = BlockRights(words);
  const int page_right =
      block_rights.empty() ? 0 : *std::max_element(block_rights.begin(), block_rights.end());
  std::string text;
  std::size_t block = 0;
  int line_left = 0, line_right = 0, line_bottom = 0, line_height = 1;
  bool line_has_cells = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const OcrWord& word = words[i];
    if (i > 0 && word.starts_block) ++block;
    if (word.text.find_first_not_of(' ') == std::string::npos) continue;
    const bool new_line = word.starts_block || word.starts_paragraph || word.starts_line;
    bool new_paragraph = word.starts_block || word.starts_paragraph || text.empty();
    // Tesseract starts a paragraph at many a wrapped line of a low-resolution page. As in
    // a PDF (PdfReflow), a paragraph goes on while its lines fill their block: a line
    // ends one only when it stops short of the block's right edge though the next line's
    // first word would have fitted, when the next line is indented or set apart, or when
    // it holds cells.
    if (new_paragraph && !text.empty()) {
      // A block may be another column: its first line goes on the line before only
      // when that one filled the page's whole width of text.
      const int right = word.starts_block ? page_right : block_rights[block];
      // The next line's first word, or a few letters' room: a number whose spaces do not
      // break ("(11) 2345-3429") wraps as one word.
      const int tolerance = line_height / 2;
      const int width = std::max(word.right - word.left, kWrapRoom * line_height);
      const bool full = line_right + width + tolerance >= right;
      const bool aligned = std::abs(word.left - line_left) <= tolerance;
      const bool close = word.top - line_bottom <= line_height;
      new_paragraph = !(full && aligned && close && !line_has_cells);
    }
    if (new_paragraph) {
      if (!text.empty()) text += '\r';
    } else if (new_line) {
      // A line ending in a hyphen joins the next without a space, as in a PDF
      // (PdfReflow): "Call 555-" and "0123" are one number.
      if (text.back() != '-') text += ' ';
    } else {
      // Words farther apart than two letters' height sit in separate cells or columns,
      // as PDF pages read (PdfReflow): a number never runs across them.
      const bool cell = word.left - line_right > 2 * line_height;
      text += cell ? '\t' : ' ';
      line_has_cells = line_has_cells || cell;
    }
    if (new_line || new_paragraph) {
      line_height = 1;
      line_left = word.left;
      line_bottom = word.bottom;
      line_has_cells = false;
    }
    line_height = std::max(line_height, word.bottom - word.top);
    line_bottom = std::max(line_bottom, word.bottom);
    line_right = word.right;
    text += word.text;
  }
  if (!text.empty()) text += '\r';
  return text;
}

namespace {

bool IsDigit(const std::string& text) {
  return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

// What may stand between and around the digits of a number as written.
bool IsNumberSign(const std::string& text) {
  return text.size() == 1 &&
         std::string_view("+-()./,:;'\"").find(text[0]) != std::string_view::npos;
}

// Letters and signs shaped like a zero, which stand for it when Tesseract weighed a zero.
bool LooksLikeZero(const std::string& text) {
  for (std::string_view round : {"O", "o", "Q", "D", "@", "©", "®", "°", "Ø"})
    if (text == round) return true;
  return false;
}

// The least confidence a digit must have among a character's choices to replace it.
constexpr float kDigitChoiceConfidence = 30;
// The least confidence a point must have to replace a comma between digits: Tesseract
// reads a fax's points as commas with a point weighed at 15 to 30, while the comma of an
// amount ("337,84") comes without one.
constexpr float kPointChoiceConfidence = 15;
// The least confidence a hyphen must have to replace a point between digits: a fax's
// hyphen, one row high, is read as a point with the hyphen weighed at 20 or more, a point
// with none.
constexpr float kHyphenChoiceConfidence = 20;

bool IsMark(const std::string& text) {
  return text == "," || text == ".";
}

float ChoiceConfidence(const OcrSymbol& symbol, std::string_view text) {
  for (const auto& [choice, confidence] : symbol.choices)
    if (choice == text) return confidence;
  return 0;
}

// A letter of any script; the signs a fax's digits are misread as ("°", "§") are none.
bool IsLetter(const std::string& text) {
  if (text.size() == 1) return std::isalpha(static_cast<unsigned char>(text[0])) != 0;
  for (std::string_view sign : {"°", "§", "©", "®", "¢", "£", "¥"})
    if (text == sign) return false;
  return true;
}

// The digit Tesseract weighed for a letter or sign it read in a number; empty if none. A
// letter stands only for a zero, and only when round: an "S", "l" or "B" next to digits
// ("Ref SO12", "Suite B12") is a letter, and must not make a number.
std::string WeighedDigit(const OcrSymbol& symbol) {
  if (LooksLikeZero(symbol.text) && ChoiceConfidence(symbol, "0") >= kDigitChoiceConfidence)
    return "0";
  if (IsLetter(symbol.text)) return {};
  for (const auto& [choice, confidence] : symbol.choices)
    if (IsDigit(choice) && confidence >= kDigitChoiceConfidence) return choice;
  return {};
}

}  // namespace

std::string DigitsReadStrictly(const std::vector<OcrSymbol>& symbols) {
  int digits = 0, others = 0;
  for (const OcrSymbol& symbol : symbols) {
    if (IsDigit(symbol.text))
      ++digits;
    else if (!IsNumberSign(symbol.text))
      ++others;
  }
  if (others > 1 || digits < 2) return {};
  const auto digit_at = [&](std::size_t i) {
    return i < symbols.size() && IsDigit(symbols[i].text);
  };
  std::string text;
  bool changed = false;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const OcrSymbol& symbol = symbols[i];
    if (IsDigit(symbol.text)) {
      text += symbol.text;
    } else if (i == 0 && digit_at(1) && !IsNumberSign(symbol.text) &&
               ChoiceConfidence(symbol, "+") >= kDigitChoiceConfidence) {
      text += '+';  // a plus read as '#' or '*'
      changed = true;
    } else if (IsMark(symbol.text) && i == 0 && digit_at(1)) {
      changed = true;  // a speck before the number read as a point or comma
    } else if (IsMark(symbol.text) && i > 0 && digit_at(i - 1) && i + 2 < symbols.size() &&
               IsMark(symbols[i + 1].text) && symbols[i + 1].text != symbol.text &&
               digit_at(i + 2)) {
      text += '.';  // one point read twice, as ",." between digits
      changed = true;
      ++i;
    } else if (symbol.text == "." && i > 0 && digit_at(i - 1) && digit_at(i + 1) &&
               ChoiceConfidence(symbol, "-") >= kHyphenChoiceConfidence) {
      text += '-';
      changed = true;
    } else if (symbol.text == "," && i > 0 && digit_at(i - 1) && digit_at(i + 1) &&
               ChoiceConfidence(symbol, ".") >= kPointChoiceConfidence) {
      text += '.';
      changed = true;
    } else if (IsNumberSign(symbol.text)) {
      text += symbol.text;
    } else {
      const std::string digit = WeighedDigit(symbol);
      if (digit.empty()) return {};
      text += digit;
      changed = true;
    }
  }
  return changed ? text : std::string();
}

std::string EuroReadStrictly(const std::string& previous_word,
                             const std::vector<OcrSymbol>& symbols) {
  if (symbols.empty() || symbols[0].text != "C" || previous_word.empty() ||
      !IsDigit(previous_word.substr(previous_word.size() - 1)))
    return {};
  const auto weighed = std::find_if(symbols[0].choices.begin(), symbols[0].choices.end(),
                                    [](const auto& choice) { return choice.first == "€"; });
  if (weighed == symbols[0].choices.end()) return {};
  std::string text = "€";
  for (std::size_t i = 1; i < symbols.size(); ++i) {
    if (!IsNumberSign(symbols[i].text)) return {};
    text += symbols[i].text;
  }
  return text;
}

}  // namespace quillomar
