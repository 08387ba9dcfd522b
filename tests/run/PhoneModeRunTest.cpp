// SPDX-License-Identifier: GPL-3.0-or-later
// The run in phone-number mode, and the choice of country.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>

#include "ScopedEnvironment.h"
#include "base/RecordingErrorReport.h"
#include "finder/PhoneRegions.h"
#include "run/ExtractionRun.h"

namespace quillomar {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the run's window: it records the columns and rows the run sends and answers every
// prompt at once, so a run never waits.
class PhoneModeWindow : public ExtractionWindow {
 public:
  int DocumentCount() const override { return static_cast<int>(documents.size()); }
  // Document indexes start at 1: index 1 gives documents[0], and an index past the list throws
  // from at().
  std::string DocumentPath(int index) const override { return documents.at(index - 1); }
  FinderChoice ChosenFinder() const override { return choice; }
  void SetResultColumns(const std::vector<std::string>& columns) override { headers = columns; }
  void ClearResults() override { rows.clear(); }
  void AppendResult(const std::string& number) override { rows.push_back(number); }
  // Joins the number and its first extra cell, e.g. "020 7946 0321 | +442079460321"; a row with no
  // cells would throw from at().
  void AppendResultRow(const std::string& number, const std::vector<std::string>& cells) override {
    rows.push_back(number + " | " + cells.at(0));
  }
  void ShowHourglass() override {}
  void RestorePointer() override {}
  void ShowMessage(const std::string&) override {}
  bool WarnIfWordRunning() override { return false; }
  bool Yield() override { return true; }

  FinderChoice choice;
  std::vector<std::string> documents, headers, rows;
};

// With reader threads the numbers are found ahead of the listing; the rows stay the same.
TEST(PhoneModeRun, ListsEachInternationalNumberOnceWithItsColumn) {
  std::map<std::string, std::string> texts{
      {"a.txt", "Tel. 020 7946 0321, on 31.08.2021 we paid 1,234.56 for order 1234567890 today."},
      {"b.txt", "+44 (0)20 7946 0321 and +44 20 7946 0322"}};
  // Zero threads reads on the run's own thread, two reads ahead; both must list the same rows.
  for (unsigned threads : {0u, 2u}) {
    PhoneLengthModel lengths;
    testing::RecordingErrorReport report;
    ExtractionRun run(
        lengths, report,
        [&](const std::string& path, DocumentParts, const ReadWatch&) {
          return ReadResult::Text(texts.at(path));
        },
        threads);
    PhoneModeWindow window;
    // a.txt comes twice, and b.txt's "+44 (0)20 7946 0321" has the same international form as
    // a.txt's number, so only two rows are expected.
    window.documents = {"a.txt", "b.txt", "a.txt"};
    window.choice = {MatchMode::kPhone, "GB"};
    run.Run(window);
    EXPECT_THAT(window.headers, ElementsAre("Results", "International"));
    EXPECT_THAT(window.rows,
                ElementsAre("020 7946 0321 | +442079460321", "+44 20 7946 0322 | +442079460322"))
        << threads << " threads";
    EXPECT_THAT(report.errors, IsEmpty());

    window.choice = {};  // digit counts again: one column, the ten-digit word
    // With the choice reset, only ten-digit words count, so the dates, the amount and the spaced
    // phone number give no row.
    lengths.SetTickState(10 - PhoneLengthOptions::kShortest, kTicked);
    run.Run(window);
    EXPECT_THAT(window.headers, ElementsAre("Results"));
    EXPECT_THAT(window.rows, ElementsAre("1234567890")) << threads << " threads";
  }
}

TEST(PhoneRegions, FromCodesAndLocales) {
  EXPECT_EQ(NormalizePhoneRegion("gb"), "GB");
  EXPECT_EQ(NormalizePhoneRegion("XX"), "");
  EXPECT_EQ(NormalizePhoneRegion(""), "");
  EXPECT_EQ(PhoneRegionOfLocale("en_GB.UTF-8"), "GB");
  EXPECT_EQ(PhoneRegionOfLocale("de-AT"), "AT");
  // The region is the part after "_" or "-", ended by "." or "@"; a locale without one, like
  // "C.UTF-8", gives "".
  EXPECT_EQ(PhoneRegionOfLocale("fr_CA@euro"), "CA");
  EXPECT_EQ(PhoneRegionOfLocale("C.UTF-8"), "");
  EXPECT_EQ(PhoneRegionOfLocale("POSIX"), "");
  EXPECT_GT(SupportedPhoneRegions().size(), 200u);
  EXPECT_TRUE(std::is_sorted(SupportedPhoneRegions().begin(), SupportedPhoneRegions().end()));
}

TEST(PhoneRegions, DefaultFollowsTheLocaleVariablesInOrder) {
  // LC_ALL wins over LC_MESSAGES, which wins over LANG; "C" ends the search with the default "US",
  // while empty values are passed over.
  struct Env {
    const char *all, *messages, *lang, *expected;
  } cases[] = {{nullptr, nullptr, nullptr, "US"}, {nullptr, nullptr, "de_DE.UTF-8", "DE"},
               {nullptr, "fr_FR", "de_DE", "FR"}, {"ja_JP", "fr_FR", "de_DE", "JP"},
               {"C", "fr_FR", "de_DE", "US"},     {"", "", "en_AU", "AU"}};
  const testing::ScopedEnvironment restored({"LC_ALL", "LC_MESSAGES", "LANG"});
  for (const Env& e : cases) {
    for (auto [name, value] :
         {std::pair{"LC_ALL", e.all}, {"LC_MESSAGES", e.messages}, {"LANG", e.lang}})
      value ? ::setenv(name, value, 1) : ::unsetenv(name);
    EXPECT_EQ(DefaultPhoneRegion(), e.expected) << (e.lang ? e.lang : "-");
  }
}

}  // namespace
}  // namespace quillomar
