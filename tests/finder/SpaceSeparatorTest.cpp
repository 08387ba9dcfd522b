// SPDX-License-Identifier: GPL-3.0-or-later
// No-break and other Unicode spaces end a word in digit-count mode, as a space does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/RecordingErrorReport.h"
#include "finder/Phone.h"

namespace quillomar {
namespace {

std::vector<std::string> Extract(std::string_view text) {
  PhoneLengthModel lengths;
  lengths.SetTickState(7 - PhoneLengthOptions::kShortest, kTicked);
  testing::RecordingErrorReport report;
  SeenNumbers seen;
  return Phone(lengths, report).ExtractPhoneToArray(text, seen);
}

TEST(SpaceSeparatorTest, UnicodeSpacesEndAWord) {
  // U+00A0, U+1680, U+2000, U+2007, U+200A, U+202F, U+205F, U+3000.
  for (std::string_view space :
       {"\u00a0", "\u1680", "\u2000", "\u2007", "\u200a", "\u202f", "\u205f", "\u3000"}) {
    const std::string s(space);
    EXPECT_THAT(Extract("Tel." + s + "555-0123" + s + "x"), ::testing::ElementsAre("555-0123"))
        << ::testing::PrintToString(s);
    EXPECT_THAT(Extract(s + "555-0124"), ::testing::ElementsAre("555-0124"));
    EXPECT_THAT(Extract("555-0125" + s), ::testing::ElementsAre("555-0125"));
  }
}

TEST(SpaceSeparatorTest, OtherNonAsciiCharactersStayInTheWord) {
  // A zero-width space (U+200B), a non-breaking hyphen (U+2011), an e acute, a lone lead
  // byte of a no-break space and a cut-short sequence are not spaces.
  for (std::string_view glue : {"\u200b", "\u2011", "\u00e9", "\xc2", "\xe2\x80", "\xe2\x80m"}) {
    EXPECT_THAT(Extract("555-0123" + std::string(glue)), ::testing::IsEmpty())
        << ::testing::PrintToString(std::string(glue));
    EXPECT_THAT(Extract(std::string(glue) + "555-0123"), ::testing::IsEmpty());
  }
}

TEST(SpaceSeparatorTest, NumberWordsAreCutAtUnicodeSpaces) {
  PhoneLengthModel lengths;
  testing::RecordingErrorReport report;
  EXPECT_THAT(Phone(lengths, report).ExtractWithNumberWords("a1\u00a0b2\u3000c3"),
              ::testing::ElementsAre("a1", "b2", "c3"));
}

}  // namespace
}  // namespace quillomar
