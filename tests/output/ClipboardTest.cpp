// SPDX-License-Identifier: GPL-3.0-or-later
// The copy to the clipboard and its retries.
#include <gtest/gtest.h>

#include "output/ClipboardCopy.h"
#include "output/OutputTestSupport.h"

namespace quillomar {
namespace {

// A clipboard held by another program for its first `busy_attempts` calls.
class BusyClipboard : public Clipboard {
 public:
  // The count applies to Clear and SetText separately, each against its own counter, so a value of
  // 4 makes the fifth call of each succeed.
  explicit BusyClipboard(int busy_attempts) : busy_(busy_attempts) {}
  // A busy clipboard makes Clear return false and leaves the old text in place.
  bool Clear() override {
    ++clears;
    if (clears <= busy_) return false;
    text = "";
    return true;
  }
  // A busy clipboard makes SetText throw rather than return false, so the copy has to treat an
  // exception as a busy clipboard and try again.
  bool SetText(const std::string& t) override {
    ++sets;
    if (sets <= busy_) throw std::runtime_error("clipboard is open");
    text = t;
    return true;
  }
  int clears = 0, sets = 0;
  std::string text = "before";

 private:
  int busy_;
};

// Four busy attempts, then success on the fifth for both calls; the text is each checked row on
// its own line, ended by CRLF.
TEST(Clipboard, CopyRetriesWhileTheClipboardIsBusy) {
  BusyClipboard clipboard(4);
  CopyListviewToClipboard(testing::ExampleResults(), clipboard);
  EXPECT_EQ(clipboard.clears, 5);
  EXPECT_EQ(clipboard.sets, 5);
  EXPECT_EQ(clipboard.text, "555-0100\r\n555-0123\r\n(555) 555-0199\r\n");
}

// 5000 busy attempts exceed the cap, so both counters stop at 1000, nothing escapes, and the text
// stays "before".
TEST(Clipboard, GivesUpQuietlyAfter1000Attempts) {
  BusyClipboard clipboard(5000);
  EXPECT_NO_THROW(CopyListviewToClipboard(testing::ExampleResults(), clipboard));
  EXPECT_EQ(clipboard.clears, 1000);
  EXPECT_EQ(clipboard.sets, 1000);
  EXPECT_EQ(clipboard.text, "before");
}

// An empty list is expected to make no call at all, not even a Clear.
TEST(Clipboard, AnEmptyListLeavesTheClipboardAlone) {
  BusyClipboard clipboard(0);
  CopyListviewToClipboard(ListModel::Results({}), clipboard);
  EXPECT_EQ(clipboard.clears + clipboard.sets, 0);
  EXPECT_EQ(clipboard.text, "before");
}

}  // namespace
}  // namespace quillomar
