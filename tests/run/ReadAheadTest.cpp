// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/ReadAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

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
        [](const std::string& p, const ReadWatch&) {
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

// Every read checks that it lies within the window of the entries taken so far. The
// test counts an entry as taken just before asking for it, so its count is never behind
// the reader's own and the check cannot fail for a read the window allows.
TEST(ReadAhead, ReadsNoFurtherAheadThanItsWindow) {
  constexpr std::size_t kWindow = 5;
  auto paths = Paths(100);
  std::mutex mutex;
  std::condition_variable read_one;
  std::size_t taken = 0, reads = 0, beyond_window = 0;
  ReadAhead ahead(
      paths,
      [&](const std::string& p, const ReadWatch&) {
        std::size_t index = std::stoul(p.substr(3));
        std::lock_guard lock(mutex);
        if (index >= taken + kWindow) ++beyond_window;
        ++reads;
        read_one.notify_all();
        return ReadResult::Text(p);
      },
      3, kWindow);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    {
      std::unique_lock lock(mutex);
      // The workers fill the window before each take: the reading ahead is real.
      ASSERT_TRUE(
          read_one.wait_for(lock, std::chrono::seconds(30),
                            [&] { return reads >= std::min(paths.size(), taken + kWindow); }))
          << "the window did not fill before entry " << i;
      taken = i + 1;
    }
    EXPECT_EQ(ahead.Take(i, paths[i]).text, paths[i]);
  }
  std::lock_guard lock(mutex);
  EXPECT_EQ(beyond_window, 0u);
  EXPECT_EQ(reads, paths.size());
}

// Large documents: the workers stop when those read and waiting hold the budget, long
// before the window is full. Between the entries taken and a read lie only documents
// read and waiting (fewer than the budget holds) and the other worker's.
TEST(ReadAhead, HoldsNoMoreBytesAheadThanItsBudget) {
  constexpr std::size_t kDocument = std::size_t{1} << 20, kBudget = 3 * kDocument;
  constexpr unsigned kThreads = 2;
  auto paths = Paths(40);
  std::mutex mutex;
  std::size_t taken = 0, beyond_budget = 0;
  ReadAhead ahead(
      paths,
      [&](const std::string& p, const ReadWatch&) {
        const std::size_t index = std::stoul(p.substr(3));
        std::lock_guard lock(mutex);
        if (index >= taken + kBudget / kDocument + kThreads - 1) ++beyond_budget;
        return ReadResult::Text(std::string(kDocument, 'x'));
      },
      kThreads, 100, nullptr, kBudget);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    {
      std::lock_guard lock(mutex);
      taken = i + 1;  // as in ReadsNoFurtherAheadThanItsWindow
    }
    EXPECT_EQ(ahead.Take(i, paths[i]).text.size(), kDocument);
  }
  std::lock_guard lock(mutex);
  EXPECT_EQ(beyond_budget, 0u);
}

TEST(ReadAhead, ReadsAgainAnEntryWhosePathChanged) {
  auto paths = Paths(3);
  ReadAhead ahead(
      paths, [](const std::string& p, const ReadWatch&) { return ReadResult::Text(p); }, 2);
  EXPECT_EQ(ahead.Take(0, "doc0").text, "doc0");
  EXPECT_EQ(ahead.Take(1, "renamed").text, "renamed");
  EXPECT_EQ(ahead.Take(2, "doc2").text, "doc2");
  EXPECT_EQ(ahead.Take(3, "added later").text, "added later");
}

// An entry whose path changed is read again without holding up the taker, who waits for
// it in slices as for an entry read ahead (a window's events flow meanwhile).
TEST(ReadAhead, ReadsAChangedEntryWithoutHoldingUpTheTaker) {
  std::atomic<bool> release = false;
  ReadAhead ahead(
      {"doc0"},
      [&](const std::string& p, const ReadWatch&) {
        for (int i = 0; i < 30'000 && p == "renamed" && !release; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ReadResult::Text(p);
      },
      1);
  EXPECT_FALSE(ahead.TryTake(0, "renamed", std::chrono::milliseconds(1)).has_value());
  release = true;
  EXPECT_EQ(ahead.Take(0, "renamed").text, "renamed");
}

// The run's thread sees how far the reading of an entry is while a worker reads it, and
// nothing once it is read.
TEST(ReadAhead, TellsThePagesOfAnEntryBeingRead) {
  std::atomic<bool> seen = false;
  ReadAhead ahead(
      {"scan"},
      [&](const std::string& p, const ReadWatch& watch) {
        watch.pages({2, 5, std::chrono::seconds(3)});
        for (int i = 0; i < 30'000 && !seen; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ReadResult::Text(p);
      },
      1);
  std::optional<PagesRead> pages;
  for (int i = 0; i < 30'000 && !(pages = ahead.PagesOf(0)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  seen = true;
  EXPECT_EQ(pages, (PagesRead{2, 5, std::chrono::seconds(3)}));
  EXPECT_EQ(ahead.Take(0, "scan").text, "scan");
  EXPECT_EQ(ahead.PagesOf(0), std::nullopt);
}

// A run that ends (Stop, or the window closing) does not wait for a long reading: the
// reading is asked to stop.
TEST(ReadAhead, EndingStopsTheReadingsUnderWay) {
  std::atomic<bool> started = false, stopped = false;
  {
    ReadAhead ahead(
        {"long scan"},
        [&](const std::string& p, const ReadWatch& watch) {
          started = true;
          for (int i = 0; i < 60'000 && !watch.stop.stop_requested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          stopped = watch.stop.stop_requested();
          return ReadResult::Text(p);
        },
        1);
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(stopped);
}

// Finds one "number", twice: the text itself, unless the text says the finding fails.
class TextAsNumberFinder : public NumberFinder {
 public:
  bool FindsAhead() const override { return true; }
  std::vector<FoundNumber> FindNumbers(std::string_view, SeenNumbers&) const override { return {}; }
  std::optional<std::vector<FoundNumber>> FindAhead(
      std::string_view text, const std::atomic<bool>&,
      std::chrono::steady_clock::time_point) const override {
    if (text == "fails") return std::nullopt;
    return std::vector<FoundNumber>{{std::string(text), {}}, {std::string(text), {}}};
  }
  std::vector<std::string> ExtraColumns() const override { return {}; }
};

TEST(ReadAhead, WorkersFindTheNumbersOfWhatTheyRead) {
  const TextAsNumberFinder finder;
  for (unsigned threads : {0u, 2u}) {
    ReadAhead ahead(
        {"doc0", "fails", "broken"},
        [](const std::string& p, const ReadWatch&) {
          return p == "broken" ? ReadResult::Failure("damaged") : ReadResult::Text(p);
        },
        threads, 0, &finder);
    AheadDocument found = ahead.Take(0, "doc0");
    if (threads == 0) {
      EXPECT_FALSE(found.found.has_value()) << "the taking thread finds nothing ahead";
    } else {
      ASSERT_TRUE(found.found.has_value());
      // A repeat within one document is dropped before it waits.
      EXPECT_EQ(found.found, (std::vector<FoundNumber>{{"doc0", {}}}));
    }
    EXPECT_FALSE(ahead.Take(1, "fails").found.has_value()) << threads;
    EXPECT_FALSE(ahead.Take(2, "broken").found.has_value()) << threads;
  }
}

// A finder that takes until the deadline on the text "slow", and finds the text itself
// as a number in any other.
class SlowOnceFinder : public NumberFinder {
 public:
  bool FindsAhead() const override { return true; }
  std::vector<FoundNumber> FindNumbers(std::string_view, SeenNumbers&) const override { return {}; }
  std::optional<std::vector<FoundNumber>> FindAhead(
      std::string_view text, const std::atomic<bool>&,
      std::chrono::steady_clock::time_point deadline) const override {
    if (text != "slow") return std::vector<FoundNumber>{{std::string(text), {}}};
    const auto latest = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < std::min(deadline, latest))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::nullopt;
  }
  std::vector<std::string> ExtraColumns() const override { return {}; }
};

// The document's time covers the finding of its numbers, on a worker or on the taking
// thread: past it, the document is reported as taking too long and none of its numbers is
// kept; the next document is found as usual.
TEST(ReadAhead, FindingCountsAgainstTheDocumentsTime) {
  const SlowOnceFinder finder;
  for (unsigned threads : {0u, 2u}) {
    ReadAhead ahead(
        {"slow", "doc1"},
        [](const std::string& p, const ReadWatch&) { return ReadResult::Text(p); }, threads, 0,
        &finder, ReadAhead::kDefaultMaxBytes, std::chrono::seconds(1));
    AheadDocument slow = ahead.Take(0, "slow");
    EXPECT_EQ(slow.failure, "took longer than 1 s, finding its numbers") << threads;
    EXPECT_FALSE(slow.found.has_value()) << threads;
    EXPECT_EQ(ahead.Take(1, "doc1").found, (std::vector<FoundNumber>{{"doc1", {}}})) << threads;
  }
}

TEST(ReadAhead, StopsWithoutHangingWhenAbandonedAndTurnsThrowsIntoFailures) {
  auto paths = Paths(1000);
  {
    ReadAhead ahead(
        paths,
        [](const std::string& p, const ReadWatch&) -> ReadResult {
          if (p == "doc1") throw std::runtime_error("reader broke");
          return ReadResult::Text(p);
        },
        4);
    std::optional<ReadResult> first = ahead.TryTake(0, "doc0", std::chrono::seconds(30));
    ASSERT_TRUE(first.has_value()) << "doc0 was not read within 30 s";
    EXPECT_EQ(first->text, "doc0");
    EXPECT_EQ(ahead.Take(1, "doc1").failure, "reader broke");
  }  // 998 documents never taken
}

// Running out of memory while loading a document is that document's reason, in a
// plain sentence, whether it was read ahead or on the taking thread.
TEST(ReadAhead, RunningOutOfMemoryIsTheDocumentsReasonOnEveryThread) {
  for (unsigned threads : {0u, 2u}) {
    ReadAhead ahead(
        Paths(3),
        [](const std::string& p, const ReadWatch&) -> ReadResult {
          if (p == "doc1") throw std::bad_alloc();
          return ReadResult::Text(p);
        },
        threads);
    EXPECT_EQ(ahead.Take(0, "doc0").text, "doc0");
    EXPECT_EQ(ahead.Take(1, "doc1").failure, "not enough memory to read the document") << threads;
    EXPECT_EQ(ahead.Take(2, "doc2").text, "doc2");
  }
}

}  // namespace
}  // namespace quillomar
