// SPDX-License-Identifier: GPL-3.0-or-later
// A reproducible text with the mix of an ordinary business document: words,
// punctuation, phone numbers in their usual shapes, and near-misses.
#pragma once

#include <random>
#include <string>

namespace quillomar::bench {

// Appends tokens, each followed by a separator, until the size reaches `bytes`, so the result runs
// past it by at most one token and separator: the longest shape is 17 characters, plus 2 for the
// separator, which the 64 extra reserved bytes cover. A given seed always yields the same text,
// since the standard fixes std::mt19937's sequence.
inline std::string MakeBusinessText(std::size_t bytes, unsigned seed = 20210831) {
  // Three entries hold multi-byte UTF-8, so the text is not pure ASCII and `bytes` counts bytes,
  // not characters.
  static const char* const kWords[] = {
      "the",         "of",      "and",    "to",      "contact", "office",    "please",
      "call",        "Invoice", "order",  "meeting", "Tuesday", "regarding", "shipment",
      "customer",    "address", "Street", "with",    "for",     "account",   "manager",
      "département", "Müller",  "total",  "€",       "is",      "on",        "at"};
  static const char* const kShapes[] = {"(555)123-####",
                                        "555-###-####",
                                        "+1-555-###-####",
                                        "555.###.####",
                                        "##########",
                                        "###-####",
                                        "2021-08-##",
                                        "##/##/2021",
                                        "####",
                                        "#",
                                        "No.###",
                                        "###x##",
                                        "#,###.##",
                                        "+44 20 #### ####",
                                        "#################"};
  std::mt19937 random(seed);
  std::string text;
  text.reserve(bytes + 64);
  while (text.size() < bytes) {
    // Values below 8 out of 0 to 99 make about 8 tokens in 100 a number shape, with each '#'
    // replaced by a random digit.
    unsigned pick = random() % 100;
    if (pick < 8) {
      for (const char* c = kShapes[random() % std::size(kShapes)]; *c; ++c)
        text += *c == '#' ? static_cast<char>('0' + random() % 10) : *c;
    } else {
      text += kWords[random() % std::size(kWords)];
    }
    // Each of the first four values has a 1 in 40 chance, so a line end ("\r" or ".\r") follows
    // about one token in twenty, and a space follows 36 in 40.
    unsigned gap = random() % 40;
    text += gap == 0 ? "\r" : gap == 1 ? ", " : gap == 2 ? ".\r" : gap == 3 ? "\t" : " ";
  }
  return text;
}

}  // namespace quillomar::bench
