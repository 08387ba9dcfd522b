// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/Phone.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ParamName.h"
#include "base/RecordingErrorReport.h"

namespace quillomar {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Numbers = std::vector<std::string>;

// Builds a length model with one ticked box per given length; box index is the length minus 5, so
// 7 ticks box 2 and 10 ticks box 5. Lengths not listed keep the model's starting state.
PhoneLengthModel Lengths(std::initializer_list<int> lengths) {
  PhoneLengthModel model;
  for (int length : lengths) model.SetTickState(length - 5, kTicked);
  return model;
}

// Runs one extraction with its own seen set and error report, by default accepting seven- and
// ten-digit numbers, and fails the test if anything was reported.
Numbers Extract(std::string_view text, std::initializer_list<int> lengths = {7, 10}) {
  PhoneLengthModel model = Lengths(lengths);
  testing::RecordingErrorReport report;
  SeenNumbers seen;
  Numbers found = Phone(model, report).ExtractPhoneToArray(text, seen);
  EXPECT_THAT(report.errors, IsEmpty());
  return found;
}

struct ExtractCase {
  std::string text;
  Numbers expected;
  friend void PrintTo(const ExtractCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
  }
};

// Each case checks the exact list of written words returned, in order, for lengths 7 and 10.
class ExtractPhoneToArrayTest : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractPhoneToArrayTest, FindsNumbersAsWritten) {
  EXPECT_EQ(Extract(GetParam().text), GetParam().expected) << GetParam().text;
}

// "(555) 123-4567" gives only "123-4567": the space splits it, and "(555)" alone has three digits.
// A trailing full stop stays on the word, so "555-1234." is distinct from "555-1234" and both are
// listed, while the repeated bare one is not.
INSTANTIATE_TEST_SUITE_P(
    WithLengthsSevenAndTen, ExtractPhoneToArrayTest,
    ::testing::Values(ExtractCase{"Call 555-1234, or 555.123.4567.", {"555-1234", "555.123.4567."}},
                      ExtractCase{"(555) 123-4567", {"123-4567"}},
                      ExtractCase{"(555)123-4567 555-123-4567 5551234567",
                                  {"(555)123-4567", "555-123-4567", "5551234567"}},
                      ExtractCase{"Tel:5551234567", {"5551234567"}},
                      ExtractCase{"5551234567x89 555-1234ext jo_555-1234 me@5551234", {}},
                      ExtractCase{"08/31/2021", {}}, ExtractCase{"+44 20 7946 0958", {}},
                      ExtractCase{"12345678901234567890 1234567890123456", {}},
                      ExtractCase{"555-1234 555-1234. 555-1234", {"555-1234", "555-1234."}},
                      // Line ends: CR, CR LF and TAB end a word; a lone LF, VT or BEL stays in it.
                      ExtractCase{"5551234\rx", {"5551234"}},
                      ExtractCase{"5551234\r\nx", {"5551234"}},
                      ExtractCase{"5551234\tx", {"5551234"}}, ExtractCase{"5551234\nx", {}},
                      ExtractCase{"5551234\vx 5551235\ax", {}}, ExtractCase{"\n5551234", {}},
                      ExtractCase{"x\r\r\n5551234\r\n\n", {"5551234"}},
                      // A non-breaking space is not a separator.
                      ExtractCase{"555\xC2\xA0"
                                  "1234",
                                  {}},
                      ExtractCase{"", {}}, ExtractCase{"no digits here", {}},
                      ExtractCase{std::string("5551234\0 5551235", 16), {"5551235"}},
                      ExtractCase{"\"5551234\" [5551235] {5551236} <5551237> 'x'5551238",
                                  {"5551234", "5551235", "5551236", "5551237", "5551238"}}),
    [](const auto& info) { return testing::ParamName(info.param.text); });

// The length tested is the count of digits in the word, whatever separates them: "2021-08-31" has
// eight. With no box ticked nothing is accepted, and sixteen digits fall outside even when 15 is
// ticked.
TEST(ExtractPhoneToArray, LengthIsTheDigitCountOfTickedBoxesOnly) {
  EXPECT_THAT(Extract("2021-08-31", {8}), ElementsAre("2021-08-31"));
  EXPECT_THAT(Extract("2021-08-31", {7, 10}), IsEmpty());
  EXPECT_THAT(Extract("12345", {5}), ElementsAre("12345"));
  EXPECT_THAT(Extract("12345", {6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), IsEmpty());
  EXPECT_THAT(Extract("123456789012345 1234567890123456", {15}), ElementsAre("123456789012345"));
  EXPECT_THAT(Extract("5551234", {}), IsEmpty());
}

// The seen set outlives one call, so a number found in the first text is skipped in the second; it
// is keyed by the written word.
TEST(ExtractPhoneToArray, ReportsEachNumberOncePerRunAcrossDocuments) {
  PhoneLengthModel model = Lengths({7});
  testing::RecordingErrorReport report;
  Phone phone(model, report);
  SeenNumbers seen;
  EXPECT_THAT(phone.ExtractPhoneToArray("555-1234 555-1234", seen), ElementsAre("555-1234"));
  EXPECT_THAT(phone.ExtractPhoneToArray("555-1234 555-4321", seen), ElementsAre("555-4321"));
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen.Contains("555-4321"));
}

// The yield runs once per word that holds a digit, three times here, never for "word". The first
// ten-digit word is read before length 10 is ticked and so is left out; the last one is found.
TEST(ExtractPhoneToArray, ReadsTheTicksAtEachTestAndYieldsPerNumberWord) {
  PhoneLengthModel model = Lengths({7});
  testing::RecordingErrorReport report;
  int yields = 0;
  // Ticking 10 while the run yields takes effect from the next word on.
  Phone phone(model, report, [&] {
    if (++yields == 2) model.SetTickState(5, kTicked);
  });
  SeenNumbers seen;
  EXPECT_THAT(phone.ExtractPhoneToArray("5551234567 word 5551234 5559876543", seen),
              ElementsAre("5551234", "5559876543"));
  EXPECT_EQ(yields, 3);
}

// The yield throws for each of the two words; each failure becomes one recorded error, and both
// words are still tested and listed.
TEST(ExtractPhoneToArray, FailureInTheYieldIsReportedAndTheWordStillTested) {
  PhoneLengthModel model = Lengths({7});
  testing::RecordingErrorReport report;
  Phone phone(model, report, [] { throw std::runtime_error("event failed"); });
  SeenNumbers seen;
  EXPECT_THAT(phone.ExtractPhoneToArray("5551234 5554321", seen),
              ElementsAre("5551234", "5554321"));
  ASSERT_EQ(report.errors.size(), 2u);
  // The first error carries this location string and checkpoint number.
  EXPECT_EQ(report.errors[0].location, "in Brindlecast2021/08/31.Phone.ExtractPhoneToArray ");
  EXPECT_EQ(report.errors[0].checkpoint, 110);
}

// A word of 100000 digits is longer than any box allows and is dropped without harm around a valid
// number; then 200000 distinct seven-digit numbers, 1000000 to 1199999, must all come back.
TEST(ExtractPhoneToArray, HugeWordsAndManyNumbersNeitherCrashNorOverflow) {
  std::string huge(100000, '7');
  EXPECT_THAT(Extract(huge + " 5551234 " + huge), ElementsAre("5551234"));
  std::string many;
  for (int i = 0; i < 200000; ++i) many += std::to_string(1000000 + i) + ' ';
  EXPECT_EQ(Extract(many, {7}).size(), 200000u);
}

// Words split at CR LF, TAB, CR and space; a lone LF stays inside the word, runs of separators
// give no empty words, and words without a digit such as "x" are dropped.
TEST(ExtractWithNumberWords, SplitsAtCrLfTabCrAndSpaceKeepingPunctuation) {
  PhoneLengthModel model;
  testing::RecordingErrorReport report;
  Phone phone(model, report);
  EXPECT_THAT(phone.ExtractWithNumberWords("a1\r\nb2\tc3\rd4 e5\nf6  7,8 x 7"),
              ElementsAre("a1", "b2", "c3", "d4", "e5\nf6", "7,8", "7"));
  EXPECT_THAT(phone.ExtractWithNumberWords(""), IsEmpty());
  EXPECT_THAT(phone.ExtractWithNumberWords("\r\n\t \r"), IsEmpty());
}

// The word scan looks for digits sixteen bytes at a time, then byte by byte in the tail:
// every byte value is tried at every position of three blocks and a tail.
TEST(ExtractWithNumberWords, FindsEveryDigitAndNoOtherByteAtEveryPositionOfABlock) {
  // kSpan is 55 bytes, three full 16-byte blocks plus a 7-byte tail, so every block position and
  // every tail position is covered for all 256 byte values.
  PhoneLengthModel model;
  testing::RecordingErrorReport report;
  Phone phone(model, report);
  constexpr std::size_t kSpan = 3 * 16 + 7;
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool digit = c >= '0' && c <= '9';
    for (std::size_t at = 0; at < kSpan; ++at) {
      std::string text(kSpan, ' ');
      text[at] = c;
      Numbers words = phone.ExtractWithNumberWords(text);
      if (digit)
        EXPECT_THAT(words, ElementsAre(std::string(1, c))) << "byte " << byte << " at " << at;
      else
        EXPECT_THAT(words, IsEmpty()) << "byte " << byte << " at " << at;
    }
  }
}

// The number, such as "000-0000", starts one byte later each round, after `at` letters and a
// space, and is followed by a varying run of letters, so it meets every alignment of the
// sixteen-byte scan.
TEST(ExtractPhoneToArray, FindsANumberOfEachDigitStartingAtEveryPositionOfABlock) {
  for (char digit = '0'; digit <= '9'; ++digit) {
    const std::string number = std::string(3, digit) + '-' + std::string(4, digit);
    for (std::size_t at = 0; at < 40; ++at) {
      std::string text = std::string(at, 'x') + ' ' + number + ' ' + std::string(at % 9, 'y');
      EXPECT_THAT(Extract(text), ElementsAre(number)) << "at " << at;
    }
  }
}

// The first 25 punctuation marks become spaces while "@_()+-." are kept; stripping separators
// removes plus, spaces, brackets, hyphens and dots, and an empty string counts as having only
// phone characters.
TEST(StringHelpers, BlankStripAndTestCharacters) {
  std::string text = ",!\"#$%&'*/:;<=>?[\\]^`{|}~@_()+-.";
  EXPECT_EQ(BlankOutPunctuation(text), std::string(25, ' ') + "@_()+-.");
  EXPECT_EQ(StripPhoneSeparators("+1 (555) 123-45.67"), "15551234567");
  EXPECT_TRUE(HasOnlyPhoneCharacters(""));
  EXPECT_TRUE(HasOnlyPhoneCharacters("+1 (555) 123-45.67"));
  EXPECT_FALSE(HasOnlyPhoneCharacters("555x"));
}

// All boxes are ticked, then box 3 (length 8) is set grey: only the ticked state accepts, and
// lengths outside 5 to 15, negative or very large, are refused.
TEST(IsAcceptedPhoneLength, OnlyTickStateOneCountsAndOnlyFiveToFifteen) {
  PhoneLengthModel model;
  testing::RecordingErrorReport report;
  Phone phone(model, report);
  for (int i = 0; i < PhoneLengthOptions::kCount; ++i) model.SetTickState(i, kTicked);
  model.SetTickState(3, kGrey);
  for (long length : {-1L, 0L, 4L, 16L, 70000L}) EXPECT_FALSE(phone.IsAcceptedPhoneLength(length));
  EXPECT_FALSE(phone.IsAcceptedPhoneLength(8));
  EXPECT_TRUE(phone.IsAcceptedPhoneLength(5));
  EXPECT_TRUE(phone.IsAcceptedPhoneLength(15));
}

}  // namespace
}  // namespace quillomar
