// SPDX-License-Identifier: GPL-3.0-or-later
// A reader tells the run of its pages as it reads them, and the run's stop ends a reading
// at once; page counts the run cannot trust end the reader, as any garbled answer does.
#include <gtest/gtest.h>

#include <chrono>
#include <stop_token>
#include <thread>
#include <vector>

#include "run/ReaderPool.h"

namespace quillomar {
namespace {

using Clock = std::chrono::steady_clock;

TEST(ReaderWatch, PagesReachTheWatchBeforeTheAnswer) {
  ReaderPool pool(QUILLOMAR_MISBEHAVING_READER, ReaderLimits{});
  std::vector<PagesRead> told;
  const ReadWatch watch{{}, [&](const PagesRead& pages) { told.push_back(pages); }};
  EXPECT_EQ(pool.ReadBytes("MISBEHAVE-PAGES", DocumentParts::kMain, watch).text, "212-555-0101\r");
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].done, 1u);
  EXPECT_EQ(told[1].done, 2u);
  EXPECT_EQ(told[1].pages, 2u);
  EXPECT_LE(told[0].elapsed, told[1].elapsed);
  // Nobody listening: the page counts are passed over.
  EXPECT_EQ(pool.ReadBytes("MISBEHAVE-PAGES").text, "212-555-0101\r");
}

TEST(ReaderWatch, APageCountPastTheLastPageEndsTheReader) {
  ReaderPool pool(QUILLOMAR_MISBEHAVING_READER, ReaderLimits{});
  EXPECT_EQ(pool.ReadBytes("MISBEHAVE-PAGES-GARBLED").failure,
            "the reader stopped: its answer was garbled");
  EXPECT_EQ(pool.ReadBytes("212-555-0102").text, "212-555-0102");
}

// Stopped long before the reader's 30 s are out, and the next document is read by a new
// reader.
TEST(ReaderWatch, AStopEndsAReadingAtOnce) {
  ReaderPool pool(QUILLOMAR_MISBEHAVING_READER, ReaderLimits{});
  std::stop_source stop;
  std::jthread stopper([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop.request_stop();
  });
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(pool.ReadBytes("MISBEHAVE-HANG", DocumentParts::kMain, {stop.get_token(), {}}).failure,
            "stopped before it was read");
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(pool.ReadBytes("212-555-0102").text, "212-555-0102");
}

TEST(ReaderWatch, PagesReadTellTheTimeLeftAtThePaceSoFar) {
  using std::chrono::milliseconds;
  using std::chrono::seconds;
  struct Case {
    PagesRead read;
    const char* text;
  };
  const Case cases[] = {
      {{1, 4, seconds(2)}, "1 of 4 pages, about 10 s left"},  // 6 s, up to 5 s steps
      {{3, 4, milliseconds(2900)}, "3 of 4 pages, about 5 s left"},
      {{1, 2, milliseconds(59'500)}, "1 of 2 pages, about 1 min left"},
      {{2, 40, seconds(8)}, "2 of 40 pages, about 3 min left"},
      {{1, 1000, seconds(3)}, "1 of 1000 pages, about 50 min left"},
      {{10, 1000, seconds(60)}, "10 of 1000 pages, about 1 h 39 min left"},
      {{1, 121, seconds(60)}, "1 of 121 pages, about 2 h left"},
      {{4, 4, seconds(9)}, "4 of 4 pages"},
      {{0, 4, seconds(9)}, "0 of 4 pages"},
  };
  for (const Case& c : cases) EXPECT_EQ(PagesReadText(c.read), c.text);
}

}  // namespace
}  // namespace quillomar
