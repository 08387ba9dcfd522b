// SPDX-License-Identifier: GPL-3.0-or-later
// The frames between the run and its readers: whole frames both ways, and an answer that
// is too large, cut short or late is a failure of its own, never a partial text.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>

#include "worker/WorkerProtocol.h"

namespace quillomar {
namespace {

class SocketPair : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_), 0); }
  void TearDown() override {
    for (int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  int fds_[2] = {-1, -1};
};

TEST_F(SocketPair, FramesArriveWhole) {
  const std::pair<std::uint64_t, std::string> frames[] = {
      {1, ""}, {2, "text"}, {0x8000'0000'0000'0001, std::string(1, '\0') + "\xff"}};
  for (const auto& [id, payload] : frames) {
    ASSERT_EQ(WriteFrame(fds_[0], FrameKind::kText, id, payload), Transfer::kDone);
    Frame frame;
    ASSERT_EQ(ReadFrame(fds_[1], frame, 100), Transfer::kDone);
    EXPECT_EQ(frame.kind, FrameKind::kText);
    EXPECT_EQ(frame.id, id);
    EXPECT_EQ(frame.payload, payload);
  }
}

TEST_F(SocketPair, TooLargeCutShortAndLateAreFailures) {
  Frame frame;
  // Nothing sent: the deadline passes.
  auto soon = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
  EXPECT_EQ(ReadFrame(fds_[1], frame, 100, soon), Transfer::kTimedOut);

  // More than the reader may answer (the run then drops the connection).
  int other[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, other), 0);
  ASSERT_EQ(WriteFrame(other[0], FrameKind::kText, 1, std::string(101, 'x')), Transfer::kDone);
  EXPECT_EQ(ReadFrame(other[1], frame, 100), Transfer::kTooLarge);
  ::close(other[0]);
  ::close(other[1]);

  // A stop requested while the frame is awaited, with or without a deadline.
  for (bool with_deadline : {false, true}) {
    std::stop_source stop;
    stop.request_stop();
    const auto later = std::chrono::steady_clock::now() + std::chrono::hours(1);
    EXPECT_EQ(ReadFrame(fds_[1], frame, 100, with_deadline ? std::optional(later) : std::nullopt,
                        stop.get_token()),
              Transfer::kStopped);
  }

  // A header promising more than arrives before the other end closes.
  ASSERT_EQ(::write(fds_[0], "T\x01\0\0\0\0\0\0\0\x05\0\0\0\0\0\0\0ab", 19), 19);
  ::close(fds_[0]);
  fds_[0] = -1;
  EXPECT_EQ(ReadFrame(fds_[1], frame, 100), Transfer::kClosed);
  // Writing to a closed peer is a failure, not a SIGPIPE.
  EXPECT_EQ(WriteFrame(fds_[1], FrameKind::kDocument, 1, "x"), Transfer::kClosed);
}

// A header that claims far more than is sent costs about what was sent, not the claim.
TEST_F(SocketPair, ThePayloadGrowsWithWhatArrives) {
  std::string frame("T\x01\0\0\0\0\0\0\0\0\0\0\x20\0\0\0\0", 17);  // 512 MiB claimed
  frame += std::string(50'000, 'x');
  ASSERT_EQ(::write(fds_[0], frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
  ::close(fds_[0]);
  fds_[0] = -1;
  Frame read;
  EXPECT_EQ(ReadFrame(fds_[1], read, std::size_t{1} << 30), Transfer::kClosed);
  EXPECT_LT(read.payload.capacity(), std::size_t{1} << 20);
}

TEST(PageCount, OnlyAPageOfTheDocumentIsTaken) {
  EXPECT_EQ(PageCountPayload({12, 40}), "12 40");
  const std::pair<const char*, std::optional<std::pair<std::size_t, std::size_t>>> cases[] = {
      {"12 40", std::pair{12, 40}},
      {"1 1", std::pair{1, 1}},
      {"0 3", std::nullopt},  // pages count from 1
      {"4 3", std::nullopt},  // past the last
      {"12", std::nullopt},
      {"12 40 ", std::nullopt},
      {" 12 40", std::nullopt},
      {"-1 3", std::nullopt},
      {"1 99999999999999999999999", std::nullopt},  // overflows
      {"a b", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [payload, expected] : cases) {
    const std::optional<PageCount> count = ParsePageCount(payload);
    ASSERT_EQ(count.has_value(), expected.has_value()) << payload;
    if (count) {
      EXPECT_EQ(count->page, expected->first) << payload;
      EXPECT_EQ(count->pages, expected->second) << payload;
    }
  }
}

}  // namespace
}  // namespace quillomar
