// Reads one input for its main text and again for every part, and aborts when the two
// disagree: the text of every part must begin with the main text, byte for byte, and
// reading more parts may fail only where the main text fails or where the text budget
// runs out.
#pragma once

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

[[noreturn]] inline void Disagree(const char* what, const ReadResult& main_text,
                                  const ReadResult& all_parts) {
  std::fprintf(stderr, "every part vs main text: %s\nmain: %s\nall: %s\n", what,
               main_text.ok() ? "text" : main_text.failure.c_str(),
               all_parts.ok() ? "text" : all_parts.failure.c_str());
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
