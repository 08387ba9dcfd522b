// SPDX-License-Identifier: GPL-3.0-or-later
// Phone-number mode: telephone numbers as people write them, for one country or several
// in order. The
// candidate pass (PhoneCandidates) finds digit runs in one linear sweep; only short
// windows of a run go to libphonenumber, which parses and validates them. Numbers are
// listed once per international (E.164) number, as first written, with that form beside.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "finder/FullWidthFold.h"
#include "finder/NumberFinder.h"
#include "finder/PhoneCandidates.h"
#include "finder/PhoneCountry.h"

namespace quillomar {

// Phone mode's optional columns after International.
struct PhoneColumns {
  bool context = false;  // "Context": the text before the number in its paragraph
  bool type = false;     // "Type": mobile, fixed line, toll free...
};

class PhoneNumberFinder : public NumberFinder {
 public:
  // `regions`: a supported code (PhoneRegions.h), or several in order ("DE,AT,CH"): a
  // national number belongs to the first country in which it is valid.
  PhoneNumberFinder(std::string regions, ErrorReport& report, YieldHook yield = {},
                    PhoneColumns columns = {});

  std::vector<FoundNumber> FindNumbers(std::string_view text, SeenNumbers& seen) const override;
  std::optional<std::vector<FoundNumber>> FindAhead(
      std::string_view text, const std::atomic<bool>& cancel,
      std::chrono::steady_clock::time_point deadline =
          std::chrono::steady_clock::time_point::max()) const override;
  bool FindsAhead() const override { return true; }
  std::vector<std::string> ExtraColumns() const override { return Columns(columns_); }
  // The headers of the columns after "Results" for `columns`, without a finder.
  static std::vector<std::string> Columns(PhoneColumns columns = {});

  // The E.164 form of groups first..last of `run` when they make one valid number.
  std::optional<std::string> InternationalForm(std::string_view text, const CandidateRun& run,
                                               std::size_t first, std::size_t last) const;

 private:
  // Digits of the groups before each group of a run, so that a window's count is one step.
  using DigitsBefore = std::array<std::size_t, PhoneCandidates::kMaxGroups + 1>;

  std::optional<std::pair<std::string, std::size_t>> LongestNumberFrom(
      std::string_view text, const CandidateRun& run, const DigitsBefore& digits_before,
      std::size_t first, std::size_t shortest, std::size_t longest) const;
  std::optional<std::pair<std::string, std::size_t>> SplitNumber(
      std::string_view text, const CandidateRun& run, const DigitsBefore& digits_before,
      std::size_t first, std::size_t last, std::size_t limit) const;
  static std::size_t LineEnd(const CandidateRun& run, std::size_t first);
  static bool AfterLabelledGroup(std::string_view text, const CandidateRun& run, std::size_t first);
  bool NumberFillsLine(std::string_view text, const CandidateRun& run,
                       const DigitsBefore& digits_before, std::size_t first) const;
  // Calls found(first, last, e164) for each number of `run`, in order.
  template <typename Found>
  void NumbersOfRun(std::string_view text, const CandidateRun& run, Found&& found) const;
  // The E.164 form of groups first..last read as written in `country`.
  std::optional<std::string> FormIn(const PhoneCountry& country, std::string_view text,
                                    const CandidateRun& run, std::size_t first,
                                    std::size_t last) const;
  // False when `digits` (no "+") cannot have a possible length: no parse needed.
  bool MayBeValid(const PhoneCountry& country, std::string_view digits, bool international) const;
  std::optional<std::string> ValidNumber(const PhoneCountry& country, const std::string& candidate,
                                         bool international) const;
  std::optional<std::string> ParsedNumber(const PhoneCountry& country,
                                          const std::string& candidate) const;
  // True when the national number `digits`, valid as `e164`, leaves out a trunk prefix
  // the country writes.
  bool LacksRequiredPrefix(const PhoneCountry& country, std::string_view digits,
                           const std::string& e164, std::string_view written) const;
  // The number of groups first..last of `run` as the document writes it; `fold` maps
  // the scanned text back to the document's.
  static std::string Written(std::string_view text, const std::optional<FullWidthFold>& fold,
                             const CandidateRun& run, std::size_t first, std::size_t last);
  // The number's cells: its E.164 form, then the optional columns.
  FoundNumber Listed(std::string_view text, const std::optional<FullWidthFold>& fold,
                     const CandidateRun& run, std::size_t first, std::size_t last,
                     std::string e164) const;
  static bool WrittenInPairs(const CandidateRun& run, std::size_t first, std::size_t last);
  bool CountryWritesPairs(const std::string& e164) const;
  bool DialsIn(std::string_view text, const CandidateRun& run, std::size_t first) const;

  static constexpr std::size_t kMemoLimit = 1 << 16;

  std::vector<std::unique_ptr<PhoneCountry>> countries_;  // in the order chosen
  PhoneColumns columns_;
  ErrorReport& report_;
  YieldHook yield_;
  // Parse results by candidate, shared by the threads that find ahead; bounded, emptied
  // when full.
  mutable std::mutex memo_mutex_;
  mutable std::unordered_map<std::string, std::optional<std::string>> memo_;
};

// Where the number written from `begin` to `end` ends once its closing bracket is
// taken in.
std::size_t WrittenEnd(std::string_view text, std::size_t begin, std::size_t end);
// The text from `begin` to `end` with a line break inside it turned into one space.
std::string WrittenText(std::string_view text, std::size_t begin, std::size_t end);

}  // namespace quillomar
