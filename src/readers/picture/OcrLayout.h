// SPDX-License-Identifier: GPL-3.0-or-later
// Recognised words back into the text the finder takes from every reader: a line's words
// joined by spaces, a wide gap as a tab (another table cell or column), the lines of a
// paragraph joined by a space (none after a hyphen), each paragraph ended by CR.
#pragma once

#include <string>
#include <vector>

namespace quillomar {

// One word as Tesseract found it, in its reading order, with the pixels of its box and the
// block, paragraph and line it starts or continues.
struct OcrWord {
  std::string text;  // UTF-8
  int left = 0, top = 0, right = 0, bottom = 0;
  bool starts_block = false, starts_paragraph = false, starts_line = false;
};

std::string LayOutWords(const std::vector<OcrWord>& words);

// One character of a word as Tesseract read it, with the other characters it weighed and
// their confidences (0 to 100), best first.
struct OcrSymbol {
  std::string text;  // UTF-8
  std::vector<std::pair<std::string, float>> choices;
};

// The word read as a number where its characters are digits but for one that Tesseract
// read as a letter or a sign while weighing a digit for it: at fax resolution a zero often
// comes out as "O", "Q" or "@" ("Q6-12347091", "(@)11"). A word of letters, or of letters
// and a single digit ("A4", "DK47"), is kept as read, so that words never turn into
// numbers. Empty when the word is kept as read.
std::string DigitsReadStrictly(const std::vector<OcrSymbol>& symbols);

// The euro sign after an amount, which a fax's rows flatten into a "C" ("72 809 000 C."):
// the word read with "€" when it is a "C" and its punctuation after a word ending in a
// digit, and Tesseract weighed a "€" for the "C". Empty when the word is kept as read.
std::string EuroReadStrictly(const std::string& previous_word,
                             const std::vector<OcrSymbol>& symbols);

}  // namespace quillomar
