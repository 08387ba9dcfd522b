/*
 * Checks a reader that reads documents ahead of use on worker threads and hands back each result
 * by its index in the list, through Take or through TryTake with a time limit. The tests cover
 * list order and reader failures with zero, one or four threads, and the bound on how far ahead
 * reading goes. They also cover rereading an entry whose path differs from the list, and teardown
 * with most documents never taken and a reader that throws.
 */
#include "engine/ReadAhead.h"

#include <gtest/gtest.h>

#include <atomic>

namespace quillomar {
namespace {

std::vector<std::string> Paths(int count) {
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) paths.push_back("doc" + std::to_string(i));
  return paths;
}

TEST(ReadAhead, GivesEveryDocumentInListOrderWithAnyNumberOfThreads) {
  for (unsigned threads : {0u, 1u, 4u}) {
    auto paths = Paths(50);
    ReadAhead ahead(
        paths,
        [](const std::string& p) {
          if (p == "doc7") return ReadResult::Failure("damaged");
          return ReadResult::Text("text of " + p);
        },
        threads);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      ReadResult result = ahead.Take(i, paths[i]);
      if (i == 7)
        EXPECT_EQ(result.failure, "damaged");
      else
        EXPECT_EQ(result.text, "text of " + paths[i]) << threads;
    }
  }
}

TEST(ReadAhead, ReadsNoFurtherAheadThanItsWindow) {
  std::atomic<int> reads{0};
  auto paths = Paths(100);
  ReadAhead ahead(
      paths,
      [&](const std::string& p) {
        ++reads;
        return ReadResult::Text(p);
      },
      3, 5);
  ahead.Take(0, paths[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // With a window of 5, taking the first entry lets at most five more be read in the 50 ms that
  // follow.
  EXPECT_LE(reads.load(), 1 + 5);
}

TEST(ReadAhead, ReadsAgainAnEntryWhosePathChanged) {
  auto paths = Paths(3);
  ReadAhead ahead(
      paths, [](const std::string& p) { return ReadResult::Text(p); }, 2);
  EXPECT_EQ(ahead.Take(0, "doc0").text, "doc0");
  // A path that differs from the one listed at that index is read afresh, and an index past the
  // end of the list is read from the path given.
  EXPECT_EQ(ahead.Take(1, "renamed").text, "renamed");
  EXPECT_EQ(ahead.Take(2, "doc2").text, "doc2");
  EXPECT_EQ(ahead.Take(3, "added later").text, "added later");
}

TEST(ReadAhead, StopsWithoutHangingWhenAbandonedAndTurnsThrowsIntoFailures) {
  auto paths = Paths(1000);
  {
    ReadAhead ahead(
        paths,
        [](const std::string& p) -> ReadResult {
          if (p == "doc1") throw std::runtime_error("reader broke");
          return ReadResult::Text(p);
        },
        4);
    EXPECT_FALSE(ahead.TryTake(0, "doc0", std::chrono::seconds(5))->text.empty());
    EXPECT_EQ(ahead.Take(1, "doc1").failure, "reader broke");
  }  // 998 documents never taken
}

}  // namespace
}  // namespace quillomar
