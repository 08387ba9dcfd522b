// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/PrintableLine.h"

namespace quillomar {

std::string PrintableLine(std::string_view line, std::size_t most) {
  std::string printable;
  for (std::size_t i = 0; i < line.size() && printable.size() < most; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    // A UTF-8 C1 control is the pair C2 followed by 80 to 9F. The pair is read as one unit and
    // prints as a single '?'.
    const bool c1 = c == 0xC2 && i + 1 < line.size() &&
                    static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(line[i + 1]) <= 0x9F;
    if (c1) ++i;
    // Other bytes from 0x80 up are copied unchanged, so well-formed UTF-8 text keeps its
    // characters.
    printable += c < 0x20 || c == 0x7F || c1 ? '?' : static_cast<char>(c);
  }
  // When the `most` limit stopped the copy, trailing continuation bytes are dropped and then their
  // lead byte, so the last multibyte character is removed whole, even when it was complete.
  if (printable.size() >= most && printable.size() < line.size()) {
    while (!printable.empty() && (static_cast<unsigned char>(printable.back()) & 0xC0) == 0x80)
      printable.pop_back();
    if (!printable.empty() && static_cast<unsigned char>(printable.back()) >= 0xC0)
      printable.pop_back();
  }
  return printable;
}

}  // namespace quillomar
