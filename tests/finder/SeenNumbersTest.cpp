// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/SeenNumbers.h"

#include <gtest/gtest.h>

namespace quillomar {
namespace {

TEST(SeenNumbers, ExactMembershipThroughGrowth) {
  SeenNumbers seen;
  EXPECT_FALSE(seen.Contains(""));
  for (int i = 0; i < 100000; ++i) EXPECT_TRUE(seen.Add(std::to_string(i * 7)));
  EXPECT_EQ(seen.size(), 100000u);
  for (int i = 0; i < 100000; ++i) {
    ASSERT_TRUE(seen.Contains(std::to_string(i * 7)));
    ASSERT_FALSE(seen.Add(std::to_string(i * 7)));
  }
  EXPECT_FALSE(seen.Contains("1"));
  EXPECT_FALSE(seen.Contains("07"));  // exact comparison, not numeric
  EXPECT_TRUE(seen.Add(""));
  EXPECT_TRUE(seen.Contains(""));
}

}  // namespace
}  // namespace quillomar
