// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/NumberFinder.h"

#include "finder/Phone.h"
#include "finder/PhoneNumberFinder.h"

namespace quillomar {
namespace {

// Today's rule: words of phone characters whose digit count is ticked, as written.
class DigitCountFinder : public NumberFinder {
 public:
  DigitCountFinder(const PhoneLengthOptions& lengths, ErrorReport& report, YieldHook yield)
      : phone_(lengths, report, std::move(yield)) {}

  // Phone already checks and fills `seen`, and each number gets no extra cells.
  std::vector<FoundNumber> FindNumbers(std::string_view text, SeenNumbers& seen) const override {
    std::vector<FoundNumber> found;
    for (std::string& number : phone_.ExtractPhoneToArray(text, seen))
      found.push_back({std::move(number), {}});
    return found;
  }
  // Its rows carry only the number.
  std::vector<std::string> ExtraColumns() const override { return {}; }

 private:
  Phone phone_;
};

}  // namespace

// The key is the number's first extra cell when it has one, else its written text. So two numbers
// written differently but with the same first cell are kept once, at the first, and order is kept.
std::vector<FoundNumber> NumberFinder::KeepUnseen(std::vector<FoundNumber> numbers,
                                                  SeenNumbers& seen) const {
  std::vector<FoundNumber> kept;
  for (FoundNumber& number : numbers)
    if (seen.Add(number.columns.empty() ? number.written : number.columns.front()))
      kept.push_back(std::move(number));
  return kept;
}

std::vector<std::string> ExtraColumnsOf(const FinderChoice& choice) {
  // Digit mode shows no extra columns, whatever the context and type flags.
  if (choice.mode != MatchMode::kPhone) return {};
  return PhoneNumberFinder::Columns(PhoneColumns{.context = choice.context, .type = choice.type});
}

std::unique_ptr<NumberFinder> MakeNumberFinder(const FinderChoice& choice,
                                               const PhoneLengthOptions& lengths,
                                               ErrorReport& report, YieldHook yield) {
  // Only phone mode uses `region`, `context` and `type`. The digit-count finder keeps a reference
  // to `lengths`, which must outlive it.
  if (choice.mode == MatchMode::kPhone)
    return std::make_unique<PhoneNumberFinder>(
        choice.region, report, std::move(yield),
        PhoneColumns{.context = choice.context, .type = choice.type});
  return std::make_unique<DigitCountFinder>(lengths, report, std::move(yield));
}

}  // namespace quillomar
