// SPDX-License-Identifier: GPL-3.0-or-later
// Finds phone numbers in a document's text. Words are cut at CR LF, TAB, CR and space
// (25 punctuation characters count as spaces); a word is a phone number when it holds
// only digits and "+-() ." and its digit count is a ticked length. Each number is
// reported once per run (SeenNumbers), exactly as written, in text order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorReport.h"
#include "base/YieldHook.h"
#include "finder/PhoneLengthOptions.h"
#include "finder/SeenNumbers.h"

namespace quillomar {

class Phone {
 public:
  Phone(const PhoneLengthOptions& options, ErrorReport& report, YieldHook yield = {})
      : options_(options), report_(report), yield_(std::move(yield)) {}

  // The phone numbers of `text` not yet in `seen`, in text order; adds them to `seen`.
  std::vector<std::string> ExtractPhoneToArray(std::string_view text, SeenNumbers& seen) const;

  // Every word of `text` holding an ASCII digit, in text order, duplicates included.
  std::vector<std::string> ExtractWithNumberWords(std::string_view text) const;

  // True when a ticked option's caption equals `length`.
  bool IsAcceptedPhoneLength(long length) const;

 private:
  const PhoneLengthOptions& options_;
  ErrorReport& report_;
  YieldHook yield_;
};

// Replaces each of the 25 blanked punctuation characters by a space, in place.
std::string& BlankOutPunctuation(std::string& text);
// `text` without "+", "-", "(", ")", " " and ".".
std::string StripPhoneSeparators(std::string_view text);
// True when every character is one of "0123456789+-() ." (true for "").
bool HasOnlyPhoneCharacters(std::string_view text);

}  // namespace quillomar
