// SPDX-License-Identifier: GPL-3.0-or-later
// Reads one input for its main text and again for every part, and aborts when the two
// disagree: the text of every part must begin with the main text, byte for byte, and
// reading more parts may fail only where the main text fails or where the text budget
// runs out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "readers/ReadLimits.h"
#include "readers/ReadResult.h"

namespace quillomar::fuzzing {

inline bool IsTextBudgetReason(const std::string& reason) {
  return reason.starts_with("damaged document: text over ") ||
         reason.starts_with("too much text (over ");
}

// The outcome of one read for the report: its reason, or where its text stands from
// `at` on (escaped, a few dozen bytes).
inline std::string Shown(const ReadResult& result, std::size_t at) {
  if (!result.ok()) return "refused: " + result.failure;
  std::string shown =
      std::to_string(result.text.size()) + " bytes, from byte " + std::to_string(at) + ": ";
  for (unsigned char c :
       std::string_view(result.text).substr(std::min(at, result.text.size()), 60)) {
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    }
  }
  return shown;
}

[[noreturn]] inline void Disagree(const char* what, const ReadResult& main_text,
                                  const ReadResult& all_parts) {
  std::size_t at = 0;
  while (at < main_text.text.size() && at < all_parts.text.size() &&
         main_text.text[at] == all_parts.text[at])
    ++at;
  at -= std::min<std::size_t>(at, 20);
  std::fprintf(stderr, "every part vs main text: %s\nmain: %s\nall:  %s\n", what,
               Shown(main_text, at).c_str(), Shown(all_parts, at).c_str());
  std::abort();
}

// `read(bytes, limits)` is the reader under test.
template <typename Read>
void CheckEveryPartExtendsTheMainText(std::string_view bytes, ReadLimits limits, Read read) {
  limits.parts = DocumentParts::kMain;
  const ReadResult main_text = read(bytes, limits);
  limits.parts = DocumentParts::kAll;
  const ReadResult all_parts = read(bytes, limits);
  if (all_parts.ok() && main_text.ok()) {
    if (!all_parts.text.starts_with(main_text.text))
      Disagree("the text of every part does not begin with the main text", main_text, all_parts);
  } else if (!all_parts.ok() && main_text.ok()) {
    if (!IsTextBudgetReason(all_parts.failure))
      Disagree("every part fails where the main text reads", main_text, all_parts);
  } else if (all_parts.ok() && !main_text.ok()) {
    Disagree("every part reads where the main text fails", main_text, all_parts);
  } else if (all_parts.failure != main_text.failure && !IsTextBudgetReason(all_parts.failure)) {
    Disagree("the two fail for different reasons", main_text, all_parts);
  }
}

}  // namespace quillomar::fuzzing
