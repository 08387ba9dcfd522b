// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/PhoneLengthOptions.h"

#include <gtest/gtest.h>

#include "base/RecordingErrorReport.h"
#include "platform/MemorySettings.h"

namespace quillomar {
namespace {

// Mirrors a window: every tick change is stored at once through the listener, and Start restores
// the boxes under a guard that gives errors their location. Box i stands for length i + 5.
struct Window {
  MemorySettings settings;
  PhoneLengthModel boxes;
  testing::RecordingErrorReport report;

  Window() {
    boxes.SetChangeListener([this](int i, int state) { StorePhoneLength(settings, i, state); });
  }
  void Start() {
    Guard guard(report, "in Brindlecast2021/08/31.Form1.Form_Load ");
    RestorePhoneLengths(boxes, settings, guard);
  }
  std::vector<int> Ticked() const {
    std::vector<int> lengths;
    for (int i = 0; i < PhoneLengthOptions::kCount; ++i)
      if (boxes.GetTickState(i) == kTicked) lengths.push_back(i + 5);
    return lengths;
  }
};

TEST(RestorePhoneLengths, FreshAccountTicksTenAndElevenAndStoresOnlyThose) {
  Window window;
  // Until box 0 has been stored, the stored values are not read: boxes 5 and 6 (lengths 10 and 11)
  // are ticked, and only their two keys are written.
  window.settings.WriteSetting("Phone Length3", "1");  // ignored while box 0 was never stored
  window.Start();
  EXPECT_EQ(window.Ticked(), (std::vector<int>{10, 11}));
  EXPECT_EQ(window.settings.ReadSetting("Phone Length5"), "1");
  EXPECT_EQ(window.settings.ReadSetting("Phone Length6"), "1");
  EXPECT_FALSE(window.settings.Has("Phone Length0"));
  EXPECT_TRUE(window.report.errors.empty());
}

TEST(RestorePhoneLengths, OnceBoxZeroIsStoredAllElevenAreRestored) {
  Window window;
  window.Start();
  window.boxes.SetTickState(0, kTicked);  // the user ticks "5"
  EXPECT_EQ(window.settings.ReadSetting("Phone Length0"), "1");
  window.settings.WriteSetting("Phone Length6", "0");
  // The value is read as a number from its start, so box 9 (length 14) comes back ticked, while
  // box 6, set to 0, stays clear.
  window.settings.WriteSetting("Phone Length9", " 1.4xyz");  // read as a number: 1

  Window next;
  next.settings = window.settings;
  next.Start();
  EXPECT_EQ(next.Ticked(), (std::vector<int>{5, 10, 14}));
}

TEST(RestorePhoneLengths, BadStoredValueFailsForItsBoxOnly) {
  Window window;
  window.settings.WriteSetting("Phone Length0", "1");
  window.settings.WriteSetting("Phone Length2", "7");
  window.settings.WriteSetting("Phone Length3", "2");
  window.settings.WriteSetting("Phone Length4", "99999");
  window.settings.WriteSetting("Phone Length5", "abc");
  window.settings.WriteSetting("Phone Length6", "1");
  // Each stored value becomes a tick state, with 2 giving grey. 7 and 99999 lie outside the three
  // states and give the two errors, while the other boxes still restore.
  window.Start();
  EXPECT_EQ(window.Ticked(), (std::vector<int>{5, 11}));
  EXPECT_EQ(window.boxes.GetTickState(3), kGrey);
  ASSERT_EQ(window.report.errors.size(), 2u);
  EXPECT_EQ(window.report.errors[0].checkpoint, 144);
  EXPECT_EQ(window.report.errors[0].location, "in Brindlecast2021/08/31.Form1.Form_Load ");
}

TEST(RestorePhoneLengths, RefusedWriteIsReportedAndStartUpGoesOn) {
  Window window;
  window.settings.RefuseWrites(true);
  window.Start();
  // With writes refused the default ticks still show, and each of the two refused stores is
  // reported.
  EXPECT_EQ(window.Ticked(), (std::vector<int>{10, 11}));
  ASSERT_EQ(window.report.errors.size(), 2u);
  EXPECT_EQ(window.report.errors[0].checkpoint, 138);
  EXPECT_EQ(window.report.errors[1].checkpoint, 140);
}

TEST(PhoneLengthModel, OnlyRealChangesAreHeard) {
  PhoneLengthModel boxes;
  int heard = 0;
  boxes.SetChangeListener([&](int, int) { ++heard; });
  // Box 2 starts unticked, so only the first tick is a change. An out-of-range state throws and
  // leaves the box as it was.
  boxes.SetTickState(2, kUnticked);
  boxes.SetTickState(2, kTicked);
  boxes.SetTickState(2, kTicked);
  EXPECT_THROW(boxes.SetTickState(2, 3), std::invalid_argument);
  EXPECT_EQ(boxes.GetTickState(2), kTicked);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(boxes.Caption(0), "5");
  EXPECT_EQ(boxes.Caption(10), "15");
}

}  // namespace
}  // namespace quillomar
