// SPDX-License-Identifier: GPL-3.0-or-later
// The progress line is for a person at a terminal: written over in place there, cut to
// the terminal's width, its control characters made harmless; nothing at all elsewhere.
#include "cli/ProgressLine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace quillomar {
namespace {

// What the terminal received so far.
std::string Received(int terminal) {
  std::string got;
  char buffer[512];
  ssize_t read = 0;
  while ((read = ::read(terminal, buffer, sizeof buffer)) > 0) got.append(buffer, read);
  return got;
}

TEST(ProgressLine, IsWrittenOverOnATerminalAndClearedBeforeOtherOutput) {
  int controller = -1, terminal = -1;
  winsize size{};
  size.ws_col = 20;
  size.ws_row = 24;
  ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, &size), 0);
  ::fcntl(controller, F_SETFL, O_NONBLOCK);
  termios raw{};
  ::tcgetattr(terminal, &raw);
  ::cfmakeraw(&raw);  // the bytes as written, no line discipline's additions
  ::tcsetattr(terminal, TCSANOW, &raw);
  std::FILE* stream = ::fdopen(terminal, "w");
  ASSERT_NE(stream, nullptr);
  {
    ProgressLine line(stream);
    EXPECT_TRUE(line.shown());
    line.Show("a.pdf: 1 of 4 pages");
    line.Show("a.pdf: 1 of 4 pages");  // unchanged: not written again
    line.Show("\x1b]0;x\x07.tif: 2 of 4 pages, about 5 s left");
    line.Show("\xC2\x9B" "2J.tif");  // a C1 control sequence introducer, in UTF-8
    line.Clear();
    line.Clear();  // once is enough
  }
  EXPECT_EQ(Received(controller),
            "\ra.pdf: 1 of 4 pages\x1b[K"
            "\r?]0;x?.tif: 2 of 4 \x1b[K"  // 19 columns of 20
            "\r?2J.tif\x1b[K"
            "\r\x1b[K");
  std::fclose(stream);
  ::close(controller);
}

TEST(ProgressLine, ShowsNothingInAFileOrAPipe) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ProgressLine line(file);
  EXPECT_FALSE(line.shown());
  line.Show("a.pdf: 1 of 4 pages");
  line.Clear();
  EXPECT_EQ(std::ftell(file), 0);
  std::fclose(file);
}

}  // namespace
}  // namespace quillomar
