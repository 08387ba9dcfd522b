// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ErrorReport.h"

#include <gtest/gtest.h>

#include "base/RecordingErrorReport.h"

namespace quillomar {
namespace {

constexpr std::string_view kSaveText = "in Brindlecast2021/08/31.Form1.PushButton6_Click ";

TEST(ApplicationErrorText, HasDescriptionLocationCheckpointAndSupportLine) {
  EXPECT_EQ(ApplicationErrorText("Disk full", kSaveText, 112, "help@example.org"),
            "Disk full\r\nin Brindlecast2021/08/31.Form1.PushButton6_Click at line 112\r\r"
            "Please email screenshot of this message to help@example.org");
  // An empty description leaves the first line empty.
  EXPECT_TRUE(ApplicationErrorText("", kSaveText, 100).starts_with("\r\nin "));
  // By default the support line names the address the build was configured with.
  EXPECT_EQ(ApplicationErrorText("x", kSaveText, 100),
            "x\r\nin Brindlecast2021/08/31.Form1.PushButton6_Click at line 100\r\r"
            "Please email screenshot of this message to " QUILLOMAR_SUPPORT_ADDRESS);
}

// An unguarded helper: its failure goes to the guarded caller.
void UnguardedHelper(bool fail) {
  if (fail) throw std::runtime_error("helper failed");
}

// A worker with its own guard reports by itself; its caller sees a normal return.
int GuardedWorker(ErrorReport& report) {
  Guard guard(report, "in Brindlecast2021/08/31.SaveList.SaveListviewProperlySpaced ");
  int done = 0;
  guard.Step(100, [&] { ++done; });
  guard.Step(102, [&] { throw std::runtime_error("worker failed"); });
  guard.Step(104, [&] { ++done; });
  return done;
}

TEST(Guard, ReportsEachFailedStepOnceAndContinuesWithTheNext) {
  testing::RecordingErrorReport report;
  Guard guard(report, kSaveText);
  std::vector<int> ran;
  for (int pass = 0; pass < 3; ++pass) {
    guard.Step(110, [&] {
      if (pass != 1) UnguardedHelper(true);
      ran.push_back(pass);
    });
  }
  int worker_steps = 0;
  guard.Step(112, [&] { worker_steps = GuardedWorker(report); });
  guard.Step(114, [&] { throw 42; });  // not even an exception class
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_EQ(worker_steps, 2);
  ASSERT_EQ(report.errors.size(), 4u);
  EXPECT_EQ(report.errors[0].description, "helper failed");
  EXPECT_EQ(report.errors[0].location, "in Brindlecast2021/08/31.Form1.PushButton6_Click ");
  EXPECT_EQ(report.errors[0].checkpoint, 110);
  EXPECT_EQ(report.errors[1].checkpoint, 110);
  EXPECT_EQ(report.errors[2].location,
            "in Brindlecast2021/08/31.SaveList.SaveListviewProperlySpaced ");
  EXPECT_EQ(report.errors[2].checkpoint, 102);
  EXPECT_EQ(report.errors[3].checkpoint, 114);
}

}  // namespace
}  // namespace quillomar
