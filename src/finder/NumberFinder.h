// SPDX-License-Identifier: GPL-3.0-or-later
// The finder choice of a run: digit counts (each word of phone characters whose digit
// count is ticked) or phone numbers (libphonenumber, for a chosen country). The window's
// run and the command line both find numbers through this one interface.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorReport.h"
#include "base/YieldHook.h"
#include "finder/PhoneLengthOptions.h"
#include "finder/SeenNumbers.h"

namespace quillomar {

enum class MatchMode { kDigits, kPhone };

struct FinderChoice {
  MatchMode mode = MatchMode::kDigits;
  // ISO 3166 codes that decide how national numbers read, in order ("DE,AT,CH").
  std::string region = "US";
  // Phone mode's optional columns after International: the text before each number
  // in its paragraph, and the number's type.
  bool context = false;
  bool type = false;
};

// One number as written, with the cells of the finder's extra columns.
struct FoundNumber {
  std::string written;
  std::vector<std::string> columns;
  bool operator==(const FoundNumber&) const = default;
};

class NumberFinder {
 public:
  virtual ~NumberFinder() = default;
  // The numbers of `text` not yet in `seen`, in text order; adds their keys to `seen`.
  virtual std::vector<FoundNumber> FindNumbers(std::string_view text, SeenNumbers& seen) const = 0;
  // Every number of `text` in text order, repeats included, found on any thread (a
  // reader thread, while the run lists the documents before it): no yield, no report.
  // Nothing when the finder does no such work, it failed (FindNumbers then does it),
  // `cancel` was set meanwhile (the run is ending and waits for its threads) or
  // `deadline` passed (the document's time is up).
  virtual std::optional<std::vector<FoundNumber>> FindAhead(
      std::string_view /*text*/, const std::atomic<bool>& /*cancel*/,
      std::chrono::steady_clock::time_point /*deadline*/ =
          std::chrono::steady_clock::time_point::max()) const {
    return std::nullopt;
  }
  // True when FindAhead does the finding's work.
  virtual bool FindsAhead() const { return false; }
  // Of numbers found ahead, those not yet in `seen`, in order: what FindNumbers on
  // their text would give. Adds their keys to `seen`.
  virtual std::vector<FoundNumber> KeepUnseen(std::vector<FoundNumber> numbers,
                                              SeenNumbers& seen) const;
  // Headers of the columns after "Results" that the rows carry.
  virtual std::vector<std::string> ExtraColumns() const = 0;
};

// The ExtraColumns() of the finders of `mode`, without making one: what the results list
// shows before a run.
std::vector<std::string> ExtraColumnsOf(const FinderChoice& choice);

// The finder for `choice`. The digit-count finder reads `lengths` at each test; both
// report failures through `report` and call `yield` once per number candidate.
std::unique_ptr<NumberFinder> MakeNumberFinder(const FinderChoice& choice,
                                               const PhoneLengthOptions& lengths,
                                               ErrorReport& report, YieldHook yield = {});

}  // namespace quillomar
