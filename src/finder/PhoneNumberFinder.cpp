// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/PhoneNumberFinder.h"

#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <list>
#include <set>

#include "finder/FullWidthFold.h"
#include "finder/NumberContext.h"
#include "finder/PossibleLengths.h"

namespace quillomar {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberMatch;
using i18n::phonenumbers::PhoneNumberMatcher;
using i18n::phonenumbers::PhoneNumberUtil;

constexpr std::string_view kFindLocation = "in Quillomar.PhoneNumberFinder.FindNumbers ";

// E.164 holds at most 15 digits; "00" and a written trunk prefix "(0)" add three.
constexpr std::size_t kMinDigits = 5;
constexpr std::size_t kMaxDigits = 18;

void CountDigits(const CandidateRun& run,
                 std::array<std::size_t, PhoneCandidates::kMaxGroups + 1>& before) {
  before[0] = 0;
  for (std::size_t i = 0; i < run.groups.size(); ++i)
    before[i + 1] = before[i] + run.groups[i].digits();
}

std::string_view Digits(std::string_view text, const DigitGroup& group) {
  return text.substr(group.begin, group.digits());
}

std::string_view GapBetween(std::string_view text, const DigitGroup& a, const DigitGroup& b) {
  return text.substr(a.end, b.begin - a.end);
}

// "31.08.2021", "2021-08-31", "08/31/21": three groups joined by one and the same mark,
// alone or at the end of a range ("06.09.-08.09.1991").
// A two-digit year counts only when the date stands alone.
bool IsDateAt(std::string_view text, const CandidateRun& run, std::size_t i, bool alone) {
  const DigitGroup& a = run.groups[i];
  const DigitGroup& b = run.groups[i + 1];
  const DigitGroup& c = run.groups[i + 2];
  std::string_view gap1 = GapBetween(text, a, b), gap2 = GapBetween(text, b, c);
  if (gap1.size() != 1 || gap1 != gap2 ||
      std::string_view("./-").find(gap1) == std::string_view::npos)
    return false;
  auto value = [&](const DigitGroup& g) { return std::stoi(std::string(Digits(text, g))); };
  if (a.digits() <= 2 && b.digits() <= 2 && (c.digits() == 4 || (c.digits() == 2 && alone))) {
    const int x = value(a), y = value(b);
    return x >= 1 && y >= 1 && ((x <= 31 && y <= 12) || (x <= 12 && y <= 31));
  }
  if (a.digits() == 4 && b.digits() <= 2 && c.digits() <= 2) {
    const int month = value(b), day = value(c);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
  }
  return false;
}

bool IsYear(std::string_view digits) {
  return digits.size() == 4 && (digits.starts_with("19") || digits.starts_with("20"));
}

// "01.2014", "12/2021": a month and its year.
bool IsMonthAndYear(std::string_view text, const CandidateRun& run, std::size_t first,
                    std::size_t last) {
  if (last - first != 1) return false;
  const DigitGroup& month = run.groups[first];
  const std::string_view gap = GapBetween(text, month, run.groups[last]);
  if ((gap != "." && gap != "/") || month.digits() > 2 || !IsYear(Digits(text, run.groups[last])))
    return false;
  const int value = std::stoi(std::string(Digits(text, month)));
  return value >= 1 && value <= 12;
}

bool LooksLikeDate(std::string_view text, const CandidateRun& run, std::size_t first,
                   std::size_t last) {
  if (IsMonthAndYear(text, run, first, last)) return true;
  for (std::size_t i = first; i + 2 <= last; ++i)
    if (IsDateAt(text, run, i, last - first == 2)) return true;
  return false;
}

// "169.41", "0.1641", "12.345.678,90": a decimal amount or fraction, or a number with
// thousands separators.
bool LooksLikeAmount(std::string_view text, const CandidateRun& run, std::size_t first,
                     std::size_t last) {
  if (run.groups[first].plus || last == first) return false;
  const DigitGroup& end = run.groups[last];
  if (last - first == 1 && GapBetween(text, run.groups[first], end) == "." &&
      (end.digits() == 2 || Digits(text, run.groups[first]) == "0"))
    return true;
  for (std::size_t i = first + 1; i <= last; ++i)
    if (run.groups[i].digits() != 3 || GapBetween(text, run.groups[i - 1], run.groups[i]) != ".")
      return false;
  return run.groups[first].digits() <= 3 && text[run.groups[first].begin] != '0';
}

// "41455-41472": a page or number range, two groups of equal length, the second larger.
bool LooksLikeRange(std::string_view text, const CandidateRun& run, std::size_t first,
                    std::size_t last) {
  if (last - first != 1 || run.groups[first].plus) return false;
  std::string_view a = Digits(text, run.groups[first]), b = Digits(text, run.groups[last]);
  return a.size() == b.size() && a.size() >= 3 && a[0] == b[0] && a[1] == b[1] && b > a;
}

// Brackets that do not pair ("25-45) 56 70 78"), or dots mixed with spaces between the
// groups ("86 47 39 45.35"), mark figures, not a telephone number. The gap after a
// country code is left out ("+1 201.555.0123").
bool HasOddPunctuation(std::string_view text, const CandidateRun& run, std::size_t first,
                       std::size_t last) {
  int open = 0;
  for (std::size_t i = run.groups[first].lead; i < run.groups[last].end; ++i) {
    if (text[i] == '(') ++open;
    if (text[i] == ')' && --open < 0) return true;
  }
  bool dot = false, space = false;
  const DigitGroup& opening = run.groups[first];
  const std::size_t from =
      opening.plus || Digits(text, opening).starts_with("00") ? first + 1 : first;
  for (std::size_t i = from + 1; i <= last; ++i) {
    std::string_view gap = GapBetween(text, run.groups[i - 1], run.groups[i]);
    dot |= gap == ".";
    space |= gap.find_first_of(".") == std::string_view::npos &&
             gap.find_first_not_of("-/()") != std::string_view::npos;
  }
  return dot && space;
}

// "123-45-6789": the shape of a social-security number.
bool LooksLikeSocialSecurity(std::string_view text, const CandidateRun& run, std::size_t first,
                             std::size_t last) {
  if (last - first != 2 || run.groups[first].plus) return false;
  const DigitGroup& a = run.groups[first];
  const DigitGroup& b = run.groups[first + 1];
  const DigitGroup& c = run.groups[last];
  return a.digits() == 3 && b.digits() == 2 && c.digits() == 4 && GapBetween(text, a, b) == "-" &&
         GapBetween(text, b, c) == "-";
}

// "2019-2021", "1998 – 2004": two years.
bool LooksLikeYearRange(std::string_view text, const CandidateRun& run, std::size_t first,
                        std::size_t last) {
  if (last - first != 1) return false;
  return IsYear(Digits(text, run.groups[first])) && IsYear(Digits(text, run.groups[last]));
}

// "2019/04/0229": a case or file number, a year and its numbers joined by slashes.
bool LooksLikeFileNumber(std::string_view text, const CandidateRun& run, std::size_t first,
                         std::size_t last) {
  return last > first && IsYear(Digits(text, run.groups[first])) &&
         GapBetween(text, run.groups[first], run.groups[first + 1]) == "/";
}

// "21, 229-245 (1980)": a citation's pages and its year in brackets.
bool LooksLikeCitation(std::string_view text, const CandidateRun& run, std::size_t first,
                       std::size_t last) {
  for (std::size_t i = first + 1; i <= last; ++i)
    if (run.groups[i].bracketed && IsYear(Digits(text, run.groups[i]))) return true;
  return false;
}

// A one-digit group may open a number ("1 800", "0 800") or follow a country code or a
// trunk prefix in brackets ("+81 3", "+44 (0)7"); where extensions are dialled straight
// through, it may be the switchboard after a dash ("030 25992-0"). Elsewhere it marks a
// code, an ISBN or a version, not a telephone number.
bool HasStrayDigit(std::string_view text, const CandidateRun& run, std::size_t first,
                   std::size_t last, bool dial_in) {
  for (std::size_t i = first + 1; i <= last; ++i) {
    if (run.groups[i].digits() != 1) continue;
    if (dial_in && i == last &&
        GapBetween(text, run.groups[i - 1], run.groups[i]).find('-') != std::string_view::npos)
      continue;
    const DigitGroup& before = run.groups[i - 1];
    const bool after_code =
        i - 1 == first && (before.plus || Digits(text, before).starts_with("00"));
    const bool trunk_prefix = run.groups[i].bracketed;
    const bool after_trunk = before.bracketed && before.digits() == 1;
    if (!after_code && !trunk_prefix && !after_trunk) return true;
  }
  return false;
}

// Calling codes libphonenumber knows, asked once.
bool KnownCallingCode(int code) {
  static const std::set<int> known = [] {
    std::set<int> codes;
    PhoneNumberUtil::GetInstance()->GetSupportedCallingCodes(&codes);
    return codes;
  }();
  return known.count(code) != 0;
}

}  // namespace

PhoneNumberFinder::PhoneNumberFinder(std::string regions, ErrorReport& report, YieldHook yield,
                                     PhoneColumns columns)
    : columns_(columns), report_(report), yield_(std::move(yield)) {
  for (std::string& region : SplitPhoneRegions(regions))
    countries_.push_back(std::make_unique<PhoneCountry>(std::move(region)));
  if (countries_.empty()) countries_.push_back(std::make_unique<PhoneCountry>("US"));
}

bool PhoneNumberFinder::MayBeValid(const PhoneCountry& country, std::string_view digits,
                                   bool international) const {
  auto possible = [&](int calling_code, std::string_view national) {
    const std::size_t zeros = std::min(national.find_first_not_of('0'), national.size());
    if (national.empty() || zeros == national.size()) return false;
    // A number only dialable locally (seven digits in the US) is never a valid one.
    return PossibleLengths::IsPossible(calling_code, national.size());
  };
  if (international) {
    // Calling codes are prefix-free: the first known one is the number's.
    int code = 0;
    for (std::size_t length = 1; length <= 3 && length < digits.size(); ++length) {
      code = code * 10 + (digits[length - 1] - '0');
      if (!KnownCallingCode(code)) continue;
      std::string_view national = digits.substr(length);
      return possible(code, national) ||
             (national.starts_with("0") && possible(code, national.substr(1)));
    }
    return false;
  }
  // Where a country's numbers are written with their trunk prefix, only a mobile number
  // may leave it out (see LacksRequiredPrefix).
  const std::string& prefix = country.national_prefix;
  if (country.prefix_required && !digits.starts_with(prefix) && !country.screen.MayBeMobile(digits))
    return false;
  return possible(country.calling_code, digits) ||
         (!prefix.empty() && digits.starts_with(prefix) &&
          possible(country.calling_code, digits.substr(prefix.size())));
}

std::optional<std::string> PhoneNumberFinder::ValidNumber(const PhoneCountry& country,
                                                          const std::string& candidate,
                                                          bool international) const {
  const std::string_view plain = std::string_view(candidate).substr(candidate.starts_with('+'));
  if (!MayBeValid(country, plain, international) || !country.screen.MayBeValid(candidate))
    return {};
  // Documents repeat their numbers (letterheads, signatures): each candidate is parsed once.
  const std::string key = country.region + ':' + candidate;
  {
    std::lock_guard lock(memo_mutex_);
    if (auto known = memo_.find(key); known != memo_.end()) return known->second;
  }
  std::optional<std::string> result = ParsedNumber(country, candidate);
  std::lock_guard lock(memo_mutex_);
  if (memo_.size() >= kMemoLimit) memo_.clear();
  memo_.emplace(key, result);
  return result;
}

std::optional<std::string> PhoneNumberFinder::ParsedNumber(const PhoneCountry& country,
                                                           const std::string& candidate) const {
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  if (util.Parse(candidate, country.region, &number) != PhoneNumberUtil::NO_PARSING_ERROR)
    return {};
  // The chosen country first: a number shared by many countries (+1) is checked once.
  // Where the country has its calling code alone, that check was the whole answer.
  const bool own_code = number.country_code() == country.calling_code;
  const bool valid = (own_code && util.IsValidNumberForRegion(number, country.region)) ||
                     (!(own_code && country.code_is_its_alone) && util.IsValidNumber(number));
  if (!valid) return {};
  std::string e164;
  util.Format(number, PhoneNumberUtil::E164, &e164);
  return e164;
}

// Where a country's numbers are written with their trunk prefix ("020 7946 0321"), a
// national number without it is something else (an amount, a code, a postcode), unless
// it is a mobile number the country writes without it ("138 1234 5678" in China,
// "98765 43210" in India). libphonenumber's matcher knows, number format by number
// format, whether the prefix may be left out; at strict grouping it also wants the
// groups as written to be the country's, which keeps tables of figures out.
bool PhoneNumberFinder::LacksRequiredPrefix(const PhoneCountry& country, std::string_view digits,
                                            const std::string& e164,
                                            std::string_view written) const {
  if (!country.prefix_required || digits.starts_with(country.national_prefix) ||
      !e164.starts_with("+" + std::to_string(country.calling_code)))
    return false;
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  if (util.Parse(e164, country.region, &number) != PhoneNumberUtil::NO_PARSING_ERROR ||
      util.GetNumberType(number) != PhoneNumberUtil::MOBILE)
    return true;
  PhoneNumberMatcher matcher(util, std::string(written), country.region,
                             PhoneNumberMatcher::STRICT_GROUPING, 1);
  while (matcher.HasNext()) {
    PhoneNumberMatch match;
    if (!matcher.Next(&match)) break;
    if (util.IsNumberMatch(match.number(), number) == PhoneNumberUtil::EXACT_MATCH) return false;
  }
  return true;
}

std::optional<std::string> PhoneNumberFinder::InternationalForm(std::string_view text,
                                                                const CandidateRun& run,
                                                                std::size_t first,
                                                                std::size_t last) const {
  if (LooksLikeDate(text, run, first, last) || LooksLikeYearRange(text, run, first, last) ||
      LooksLikeSocialSecurity(text, run, first, last) || LooksLikeAmount(text, run, first, last) ||
      LooksLikeRange(text, run, first, last) || HasOddPunctuation(text, run, first, last) ||
      LooksLikeCitation(text, run, first, last) || LooksLikeFileNumber(text, run, first, last) ||
      HasStrayDigit(text, run, first, last, DialsIn(text, run, first)))
    return {};
  for (std::size_t i = first + 1; i <= last; ++i)
    if (run.groups[i].plus) return {};  // a "+" inside starts another number
  // A national number belongs to the first country of the list in which it is valid.
  for (const std::unique_ptr<PhoneCountry>& country : countries_)
    if (auto found = FormIn(*country, text, run, first, last)) return found;
  return {};
}

std::optional<std::string> PhoneNumberFinder::FormIn(const PhoneCountry& country,
                                                     std::string_view text, const CandidateRun& run,
                                                     std::size_t first, std::size_t last) const {
  std::string digits;
  for (std::size_t i = first; i <= last; ++i) digits += Digits(text, run.groups[i]);
  const bool plus = run.groups[first].plus;
  // "00" before a country code is read as "+" whatever the country's own prefix is.
  if (!plus && digits.starts_with("00")) {
    if (auto found = ValidNumber(country, "+" + digits.substr(2), true)) return found;
  }
  // "+44 (0)20 ...", "+45 (0)12 ...": the trunk prefix in brackets is not dialled from
  // abroad; where the number is not valid without it ("+39 (0)6 ..."), the 0 belongs.
  if (plus && last > first && run.groups[first + 1].bracketed &&
      Digits(text, run.groups[first + 1]) == "0") {
    std::string without = "+" + std::string(Digits(text, run.groups[first]));
    for (std::size_t i = first + 2; i <= last; ++i) without += Digits(text, run.groups[i]);
    if (auto found = ValidNumber(country, without, true)) return found;
  }
  std::optional<std::string> found = ValidNumber(country, (plus ? "+" : "") + digits, plus);
  if (found && !plus && WrittenInPairs(run, first, last) && !CountryWritesPairs(*found) &&
      !(country.dials_in && Digits(text, run.groups[first]) == country.national_prefix))
    return {};
  if (found && !plus) {
    const std::size_t begin = run.groups[first].lead;
    const std::string written =
        WrittenText(text, begin, WrittenEnd(text, begin, run.groups[last].end));
    if (LacksRequiredPrefix(country, digits, *found, written)) return {};
  }
  return found;
}

// Germany, Austria and Switzerland dial extensions straight through: "089 2195-0" is the
// switchboard, "(0 89) 21 95 - 34 02" an extension, each a number of its own.
bool PhoneNumberFinder::DialsIn(std::string_view text, const CandidateRun& run,
                                std::size_t first) const {
  const DigitGroup& opening = run.groups[first];
  std::string_view digits = Digits(text, opening);
  if (!opening.plus && digits.starts_with("00"))
    digits.remove_prefix(2);
  else if (!opening.plus)
    return std::any_of(countries_.begin(), countries_.end(),
                       [](const std::unique_ptr<PhoneCountry>& c) { return c->dials_in; });
  return digits.starts_with("49") || digits.starts_with("43") || digits.starts_with("41");
}

// "20 15 55 01 23": four or more groups of one or two digits.
bool PhoneNumberFinder::WrittenInPairs(const CandidateRun& run, std::size_t first,
                                       std::size_t last) {
  if (last - first < 3) return false;
  for (std::size_t i = first; i <= last; ++i)
    if (run.groups[i].digits() > 2) return false;
  return true;
}

// True when the country writes this number in four or more groups ("01 23 45 67 89"),
// so that pairs of digits are its habit, not a table of figures.
bool PhoneNumberFinder::CountryWritesPairs(const std::string& e164) const {
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  if (util.Parse(e164, countries_.front()->region, &number) != PhoneNumberUtil::NO_PARSING_ERROR)
    return false;
  std::string national;
  util.Format(number, PhoneNumberUtil::NATIONAL, &national);
  int groups = 0;
  for (std::size_t i = 0; i < national.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(national[i])) &&
        (i == 0 || !std::isdigit(static_cast<unsigned char>(national[i - 1]))))
      ++groups;
  return groups >= 4;
}

// The longest number of `run` that starts at group `first` and ends at a group from
// `shortest` to `longest`: its E.164 form and last group.
std::optional<std::pair<std::string, std::size_t>> PhoneNumberFinder::LongestNumberFrom(
    std::string_view text, const CandidateRun& run, const DigitsBefore& digits_before,
    std::size_t first, std::size_t shortest, std::size_t longest) const {
  for (std::size_t last = longest + 1; last-- > shortest;) {
    if (!run.groups[last].soft_gap_after) continue;
    const std::size_t digits = digits_before[last + 1] - digits_before[first];
    if (digits > kMaxDigits) continue;
    if (digits < kMinDigits) break;
    if (auto e164 = InternationalForm(text, run, first, last)) return {{std::move(*e164), last}};
  }
  return {};
}

// "030-125366 030/128799" is two numbers, not "030-125366 030" and a stray rest: where
// the number from `first` to `last` holds a shorter one after which another number
// starts and reaches at least as far, the shorter one is the number.
std::optional<std::pair<std::string, std::size_t>> PhoneNumberFinder::SplitNumber(
    std::string_view text, const CandidateRun& run, const DigitsBefore& digits_before,
    std::size_t first, std::size_t last, std::size_t limit) const {
  for (std::size_t end = last; end-- > first;) {
    if (!run.groups[end].soft_gap_after) continue;
    auto shorter = LongestNumberFrom(text, run, digits_before, first, end, end);
    if (!shorter) continue;
    auto next = LongestNumberFrom(text, run, digits_before, end + 1, last, limit);
    if (next) return shorter;
  }
  return {};
}

// The last group of the line of `run` that starts at group `first`: a line break or a
// " / " ends it.
std::size_t PhoneNumberFinder::LineEnd(const CandidateRun& run, std::size_t first) {
  std::size_t last = first;
  while (last + 1 < run.groups.size() && !run.groups[last].break_after &&
         !run.groups[last].line_break_after)
    ++last;
  return last;
}

// True when the line of `run` that starts at group `first` holds one number, whole.
bool PhoneNumberFinder::NumberFillsLine(std::string_view text, const CandidateRun& run,
                                        const DigitsBefore& digits_before,
                                        std::size_t first) const {
  const std::size_t line_end = LineEnd(run, first);
  return LongestNumberFrom(text, run, digits_before, first, line_end, line_end).has_value();
}

// "Room 204 020 7946 0222", "Raum 12 0171 2345678": one short group that a word labels,
// then, after a space, a number written with its trunk prefix. Such a number may start there, where
// it fills the rest of its line; inside a line of figures no group is a start.
bool PhoneNumberFinder::AfterLabelledGroup(std::string_view text, const CandidateRun& run,
                                           std::size_t first) {
  if (first != 1 || run.continued) return false;
  const DigitGroup& label_group = run.groups[0];
  const DigitGroup& start = run.groups[1];
  if (label_group.digits() > 4 || label_group.lead != label_group.begin ||
      label_group.line_break_after || label_group.break_after || text[start.lead] != '0')
    return false;
  // Only spaces between them: "2022/05/0981" and "569-04-0344" are one figure each.
  for (std::size_t gap = label_group.end; gap < start.lead; ++gap)
    if (text[gap] != ' ' && text[gap] != '\t') return false;
  std::size_t i = label_group.lead;
  while (i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\t')) --i;
  if (i == label_group.lead || i == 0) return false;
  const auto before = static_cast<unsigned char>(text[i - 1]);
  return ((before | 0x20) >= 'a' && (before | 0x20) <= 'z') || before >= 0x80;
}

template <typename Found>
void PhoneNumberFinder::NumbersOfRun(std::string_view text, const CandidateRun& run,
                                     Found&& found) const {
  // Numbers follow one another from the run's first group. Digits that make no number
  // ("NY 10001", an extension column) never take down one after them: a number may also
  // start on the next line, where it fills that line (a list of one number per line),
  // or at a "+" or "(" anywhere ("Suite 400 (352) 333-9790"). Elsewhere, groups inside a
  // run of figures are not read as the start of a number. A number never runs past a
  // " / ". It crosses a line break where its line alone makes no number ("Call 212-" /
  // "555-0147"), or where the next line does not hold a number of its own ("02/1234" /
  // "5541"): a list of one number per line gives each of them.
  const std::size_t count = run.groups.size();
  DigitsBefore digits_before;
  CountDigits(run, digits_before);
  // The run's start counts as the end of a number, unless the run goes on from figures.
  bool after_number = !run.continued;
  for (std::size_t first = 0; first < count;) {
    const DigitGroup& start = run.groups[first];
    const bool marked = text[start.lead] == '+' || text[start.lead] == '(';
    const bool line_start =
        first > 0 && (run.groups[first - 1].line_break_after || run.groups[first - 1].break_after);
    const std::size_t line_end = LineEnd(run, first);
    // A number goes on over one line break at most: "2" / "7318" / "547" are cells.
    const std::size_t list_end = line_end + 1 < count && !run.groups[line_end].break_after
                                     ? LineEnd(run, line_end + 1)
                                     : line_end;
    std::optional<std::pair<std::string, std::size_t>> number;
    if (after_number || marked) {
      number = LongestNumberFrom(text, run, digits_before, first, first, line_end);
      if (list_end > line_end &&
          (!number || !NumberFillsLine(text, run, digits_before, line_end + 1)))
        if (auto longer =
                LongestNumberFrom(text, run, digits_before, first, line_end + 1, list_end))
          number = std::move(longer);
    } else if (line_start || AfterLabelledGroup(text, run, first)) {
      number = LongestNumberFrom(text, run, digits_before, first, line_end, line_end);
    }
    after_number = number.has_value();
    if (!number) {
      ++first;
      continue;
    }
    if (auto shorter = SplitNumber(text, run, digits_before, first, number->second, list_end))
      number = std::move(shorter);
    found(first, number->second, std::move(number->first));
    first = number->second + 1;
  }
}

std::vector<FoundNumber> PhoneNumberFinder::FindNumbers(std::string_view text,
                                                        SeenNumbers& seen) const {
  Guard guard(report_, kFindLocation);
  std::vector<FoundNumber> found;
  guard.SetCheckpoint(100);
  const std::optional<FullWidthFold> fold = FullWidthFold::Of(text);
  const std::string_view scanned = fold ? fold->text() : text;
  PhoneCandidates::ForEach(scanned, [&](const CandidateRun& run) {
    if (yield_) guard.Step(110, yield_);
    guard.Step(120, [&] {
      NumbersOfRun(scanned, run, [&](std::size_t first, std::size_t last, std::string e164) {
        if (seen.Add(e164)) found.push_back(Listed(text, fold, run, first, last, std::move(e164)));
      });
    });
  });
  guard.SetCheckpoint(130);
  return found;
}

std::optional<std::vector<FoundNumber>> PhoneNumberFinder::FindAhead(
    std::string_view text, const std::atomic<bool>& cancel,
    std::chrono::steady_clock::time_point deadline) const {
  try {
    std::vector<FoundNumber> found;
    const std::optional<FullWidthFold> fold = FullWidthFold::Of(text);
    const std::string_view scanned = fold ? fold->text() : text;
    bool cancelled = false;
    PhoneCandidates::ForEach(scanned, [&](const CandidateRun& run) {
      if (cancelled) return;
      cancelled =
          cancel.load(std::memory_order_relaxed) || std::chrono::steady_clock::now() >= deadline;
      if (cancelled) return;
      NumbersOfRun(scanned, run, [&](std::size_t first, std::size_t last, std::string e164) {
        found.push_back(Listed(text, fold, run, first, last, std::move(e164)));
      });
    });
    if (cancelled) return std::nullopt;
    return found;
  } catch (...) {
    return std::nullopt;  // FindNumbers meets the failure again and reports it
  }
}

std::vector<std::string> PhoneNumberFinder::Columns(PhoneColumns columns) {
  std::vector<std::string> headers = {"International"};
  if (columns.context) headers.push_back("Context");
  if (columns.type) headers.push_back("Type");
  return headers;
}

FoundNumber PhoneNumberFinder::Listed(std::string_view text,
                                      const std::optional<FullWidthFold>& fold,
                                      const CandidateRun& run, std::size_t first, std::size_t last,
                                      std::string e164) const {
  FoundNumber number{Written(text, fold, run, first, last), {}};
  if (columns_.type) number.columns.push_back(NumberTypeName(e164));
  number.columns.insert(number.columns.begin(), std::move(e164));
  if (columns_.context) {
    const std::size_t lead = run.groups[first].lead;
    number.columns.insert(number.columns.begin() + 1,
                          ContextBefore(text, fold ? fold->Original(lead) : lead));
  }
  return number;
}

std::string PhoneNumberFinder::Written(std::string_view text,
                                       const std::optional<FullWidthFold>& fold,
                                       const CandidateRun& run, std::size_t first,
                                       std::size_t last) {
  const std::size_t begin = run.groups[first].lead, end = run.groups[last].end;
  if (!fold) return WrittenText(text, begin, WrittenEnd(text, begin, end));
  return WrittenText(text, fold->Original(begin),
                     fold->Original(WrittenEnd(fold->text(), begin, end)));
}

std::size_t WrittenEnd(std::string_view text, std::size_t begin, std::size_t end) {
  std::string_view span = text.substr(begin, end - begin);
  const auto opened = std::count(span.begin(), span.end(), '(');
  const auto closed = std::count(span.begin(), span.end(), ')');
  return opened > closed && end < text.size() && text[end] == ')' ? end + 1 : end;
}

std::string WrittenText(std::string_view text, std::size_t begin, std::size_t end) {
  std::string written;
  written.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c == '\n' && i > begin && text[i - 1] == '\r') continue;
    written += (c == '\r' || c == '\n' || c == '\v') ? ' ' : c;
  }
  return written;
}

}  // namespace quillomar
