// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/SeenNumbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "finder/CraftedNumbers.h"

namespace quillomar {
namespace {

// Five thousand keys take the table from its first 64 slots through seven doublings.
TEST(SeenNumbers, ExactMembershipThroughGrowth) {
  constexpr int kKeys = 5'000;
  SeenNumbers seen;
  EXPECT_FALSE(seen.Contains(""));
  for (int i = 0; i < kKeys; ++i) EXPECT_TRUE(seen.Add(std::to_string(i * 7)));
  EXPECT_EQ(seen.size(), std::size_t{kKeys});
  for (int i = 0; i < kKeys; ++i) {
    ASSERT_TRUE(seen.Contains(std::to_string(i * 7)));
    ASSERT_FALSE(seen.Add(std::to_string(i * 7)));
  }
  EXPECT_FALSE(seen.Contains("1"));
  EXPECT_FALSE(seen.Contains("07"));  // exact comparison, not numeric
  EXPECT_TRUE(seen.Add(""));
  EXPECT_TRUE(seen.Contains(""));
}

// Numbers chosen so that an unseeded hash (FNV-1a with a final mix) puts them all among
// the first 1,024 slots of any table up to 2^18 slots, as a document could choose them:
// with linear probing each was placed past thousands of others, and adding them all took
// time that grows with the square of their count. With a keyed hash they spread.
TEST(SeenNumbers, NumbersChosenAgainstAFixedHashDoNotPileUp) {
  SeenNumbers seen;
  for (const std::string& number : testing::NumbersChosenAgainstAnUnseededHash(20'000))
    ASSERT_TRUE(seen.Add(number));
  // Half full at most, 20,000 keys: a random spread leaves its longest probe in the
  // tens; a pile would leave it in the thousands.
  EXPECT_LT(seen.longest_probe(), 200u);
}

}  // namespace
}  // namespace quillomar
