// SPDX-License-Identifier: GPL-3.0-or-later
// Phone-number mode: telephone numbers as people write them, for one country. The
// candidate pass (PhoneCandidates) finds digit runs in one linear sweep; only short
// windows of a run go to libphonenumber, which parses and validates them. Numbers are
// listed once per international (E.164) number, as first written, with that form beside.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "finder/FullWidthFold.h"
#include "finder/NumberFinder.h"
#include "finder/PhoneCandidates.h"
#include "finder/PhoneNumberScreen.h"

namespace quillomar {

class PhoneNumberFinder : public NumberFinder {
 public:
  // `region` must be a supported code (PhoneRegions.h).
  PhoneNumberFinder(std::string region, ErrorReport& report, YieldHook yield = {});

  std::vector<FoundNumber> FindNumbers(std::string_view text, SeenNumbers& seen) const override;
  std::optional<std::vector<FoundNumber>> FindAhead(std::string_view text,
                                                    const std::atomic<bool>& cancel) const override;
  bool FindsAhead() const override { return true; }
  std::vector<std::string> ExtraColumns() const override { return Columns(); }
  static std::vector<std::string> Columns() { return {"International"}; }

  // The E.164 form of groups first..last of `run` when they make one valid number.
  std::optional<std::string> InternationalForm(std::string_view text, const CandidateRun& run,
                                               std::size_t first, std::size_t last) const;

 private:
  // Calls found(first, last, e164) for each number of `run`, in order.
  template <typename Found>
  void NumbersOfRun(std::string_view text, const CandidateRun& run, Found&& found) const;
  // False when `digits` (no "+") cannot have a possible length: no parse needed.
  bool MayBeValid(std::string_view digits, bool international) const;
  std::optional<std::string> ValidNumber(const std::string& candidate, bool international) const;
  std::optional<std::string> ParsedNumber(const std::string& candidate) const;
  // True when the national number `digits`, valid as `e164`, leaves out a trunk prefix
  // the country writes.
  bool LacksRequiredPrefix(std::string_view digits, const std::string& e164,
                           std::string_view written) const;
  // The number of groups first..last of `run` as the document writes it; `fold` maps
  // the scanned text back to the document's.
  static std::string Written(std::string_view text, const std::optional<FullWidthFold>& fold,
                             const CandidateRun& run, std::size_t first, std::size_t last);
  static bool WrittenInPairs(const CandidateRun& run, std::size_t first, std::size_t last);
  bool CountryWritesPairs(const std::string& e164) const;

  static constexpr std::size_t kMemoLimit = 1 << 16;

  std::string region_;
  int region_calling_code_ = 0;
  bool code_is_the_regions_alone_ = false;  // no other country shares the calling code
  std::string national_prefix_;
  bool prefix_required_ = false;  // national numbers are written with national_prefix_
  PhoneNumberScreen screen_;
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
