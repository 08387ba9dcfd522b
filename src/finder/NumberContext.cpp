// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/NumberContext.h"

#include <phonenumbers/phonenumberutil.h>

#include <vector>

namespace quillomar {
namespace {

// How far back a paragraph is searched: ample for 40 characters of folded text.
constexpr std::size_t kLongestLook = 1024;

bool IsLineBreak(char c) {
  return c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

// Walks back from `begin` to the previous line break, or at most kLongestLook bytes. It then steps
// forward past continuation bytes so the scan starts on a whole character.
std::string ContextBefore(std::string_view text, std::size_t begin) {
  std::size_t from = begin;
  while (from > 0 && begin - from < kLongestLook && !IsLineBreak(text[from - 1])) --from;
  while (from < begin && IsContinuationByte(text[from])) ++from;  // a whole character first
  std::string folded;
  bool space = false;
  for (std::size_t i = from; i < begin; ++i) {
    const char c = text[i];
    if (c == '\t') {
      // A tab at the very start gives "| " with no leading space, and a tab clears any pending
      // space.
      folded += folded.empty() ? "| " : " | ";
      space = false;
    } else if (c == ' ' || static_cast<unsigned char>(c) < 0x20) {
      // Spaces and control characters only mark a pending space, and only once something is
      // written. So leading white space vanishes and any run of it becomes one space.
      space = !folded.empty();
    } else {
      // The check on back() avoids a second space after " | ".
      if (space && folded.back() != ' ') folded += ' ';
      space = false;
      folded += c;
    }
  }
  while (!folded.empty() && folded.back() == ' ') folded.pop_back();
  // The last kContextCharacters characters: count lead bytes from the end.
  std::size_t start = folded.size(), characters = 0;
  // Example: 50 ASCII characters stop with `start` at 10, which keeps the last 40. A multi-byte
  // character counts once.
  while (start > 0 && characters < kContextCharacters) {
    --start;
    if (!IsContinuationByte(folded[start])) ++characters;
  }
  while (start < folded.size() && folded[start] == ' ') ++start;
  return folded.substr(start);
}

std::string NumberTypeName(const std::string& e164) {
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  // "ZZ" is libphonenumber's unknown region, so only a number in international form with "+"
  // parses; any parse error gives "unknown".
  if (util.Parse(e164, "ZZ", &number) != PhoneNumberUtil::NO_PARSING_ERROR) return "unknown";
  switch (util.GetNumberType(number)) {
    case PhoneNumberUtil::FIXED_LINE:
      return "fixed line";
    case PhoneNumberUtil::MOBILE:
      return "mobile";
    case PhoneNumberUtil::FIXED_LINE_OR_MOBILE:
      return "fixed line or mobile";
    case PhoneNumberUtil::TOLL_FREE:
      return "toll free";
    case PhoneNumberUtil::PREMIUM_RATE:
      return "premium rate";
    case PhoneNumberUtil::SHARED_COST:
      return "shared cost";
    case PhoneNumberUtil::VOIP:
      return "VoIP";
    case PhoneNumberUtil::PERSONAL_NUMBER:
      return "personal number";
    case PhoneNumberUtil::PAGER:
      return "pager";
    case PhoneNumberUtil::UAN:
      return "company number";
    case PhoneNumberUtil::VOICEMAIL:
      return "voicemail";
    default:
      return "unknown";
  }
}

}  // namespace quillomar
