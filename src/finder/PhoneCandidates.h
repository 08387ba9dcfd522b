// SPDX-License-Identifier: GPL-3.0-or-later
// The one linear pass of phone-number mode: finds the runs of digit groups that could
// hold telephone numbers (digits with their spaces, hyphens, dots, slashes, brackets,
// "+", no-break spaces and one line break) and drops the runs that are plainly something
// else (glued to a word, beside a currency, after a label such as "IBAN").
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillomar {

struct DigitGroup {
  std::size_t begin = 0;          // first digit
  std::size_t end = 0;            // one past the last digit
  std::size_t lead = 0;           // where a number starting here begins: before "+" or "("
  bool plus = false;              // written right after "+"
  bool bracketed = false;         // written in round brackets, as in "(0)" or "(020)"
  bool soft_gap_after = false;    // a space, slash or line break follows, or the run ends
  bool break_after = false;       // " / " follows: a list of numbers, never one number
  bool line_break_after = false;  // the gap after it holds a line break
  std::size_t digits() const { return end - begin; }
};

struct CandidateRun {
  std::vector<DigitGroup> groups;
  bool continued = false;     // goes on from a run cut at the group limit, mid-line
  bool cut_mid_line = false;  // reached the group limit with no line break to end at
};

// Calls visit(run, text) for every candidate run of `text`, in text order. The work
// is linear in the text's length; every run holds at most kMaxGroups groups. A run that
// reaches the limit ends at its last line break, so a number on the next line is whole
// in the next run. A label or a word glued to a run ("IBAN DE89 ...") rules out its
// groups up to the first line break, and a word or sign after it those from the last
// one: a number on another line of the run is still found.
class PhoneCandidates {
 public:
  static constexpr std::size_t kMaxGroups = 32;

  template <typename Visit>
  static void ForEach(std::string_view text, Visit&& visit) {
    CandidateRun run;
    std::size_t from = 0;
    while (NextRun(text, from, run)) visit(static_cast<const CandidateRun&>(run));
  }

  // Fills `run` with the next run at or after `from` and moves `from` past it; false
  // when there is none.
  static bool NextRun(std::string_view text, std::size_t& from, CandidateRun& run);
};

}  // namespace quillomar
