// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/Phone.h"

#include "finder/PhoneWords.h"

namespace quillomar {
namespace {
// Location texts passed to each Guard for its error reports.
constexpr std::string_view kExtractPhoneLocation =
    "in Brindlecast2021/08/31.Phone.ExtractPhoneToArray ";
constexpr std::string_view kNumberWordsLocation =
    "in Brindlecast2021/08/31.Phone.ExtractWithNumberWords ";
constexpr std::string_view kPhoneSeparators = "+-() .";
// The separators plus the ten ASCII digits.
constexpr std::string_view kPhoneCharacters = "0123456789+-() .";
}  // namespace

// ForEachNumberWord hands over each word with its stripped length and whether it holds only phone
// characters. The length test comes first, then the character test, then the `seen` check.
std::vector<std::string> Phone::ExtractPhoneToArray(std::string_view text,
                                                    SeenNumbers& seen) const {
  Guard guard(report_, kExtractPhoneLocation);
  std::vector<std::string> result;
  guard.SetCheckpoint(108);
  phone_words::ForEachNumberWord<true>(
      text, [&](std::string_view word, std::size_t stripped_length, bool only_phone) {
        // The yield hook, when set, runs once per word, before any test.
        if (yield_) guard.Step(110, yield_);
        // Words hold no spaces, so trimming them changes nothing.
        guard.Step(114, [&] {
          // A length outside the options, or one that is not ticked, rejects the word whatever its
          // characters.
          if (!IsAcceptedPhoneLength(static_cast<long>(stripped_length))) return;
          guard.SetCheckpoint(116);
          if (!only_phone) return;
          // Phone characters have no case: the word is its own lower-case form.
          guard.SetCheckpoint(118);
          // A word already in `seen`, from this text or an earlier one sharing it, is skipped, so
          // each number is listed once.
          if (seen.Contains(word)) return;
          guard.SetCheckpoint(120);
          seen.Add(word);
          guard.SetCheckpoint(122);
          result.emplace_back(word);
        });
        guard.SetCheckpoint(126);
      });
  guard.SetCheckpoint(128);
  return result;
}

// Unlike ExtractPhoneToArray there is no length test, no character test and no `seen`, so repeats
// stay.
std::vector<std::string> Phone::ExtractWithNumberWords(std::string_view text) const {
  Guard guard(report_, kNumberWordsLocation);
  std::vector<std::string> result;
  guard.SetCheckpoint(116);
  phone_words::ForEachNumberWord<false>(text, [&](std::string_view word, auto...) {
    guard.Step(122, [&] { result.emplace_back(word); });
  });
  guard.SetCheckpoint(136);
  return result;
}

bool Phone::IsAcceptedPhoneLength(long length) const {
  // Option i is captioned i + 5, so only the option whose caption is `length` can match.
  const long index = length - PhoneLengthOptions::kShortest;
  if (index < 0 || index >= PhoneLengthOptions::kCount) return false;
  // Only kTicked accepts; any other tick state rejects.
  return options_.GetTickState(static_cast<int>(index)) == kTicked;
}

std::string& BlankOutPunctuation(std::string& text) {
  for (char& c : text)
    if (phone_words::kBlankedPunctuation.find(c) != std::string_view::npos) c = ' ';
  return text;
}

std::string StripPhoneSeparators(std::string_view text) {
  std::string stripped;
  stripped.reserve(text.size());
  for (char c : text)
    if (kPhoneSeparators.find(c) == std::string_view::npos) stripped += c;
  return stripped;
}

bool HasOnlyPhoneCharacters(std::string_view text) {
  for (char c : text)
    if (kPhoneCharacters.find(c) == std::string_view::npos) return false;
  return true;
}

}  // namespace quillomar
