// SPDX-License-Identifier: GPL-3.0-or-later
// The output files' stream keeps the reason of the first failed write: a full disk is
// "No space left on device", never a generic stream failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "output/FileDescriptorBuffer.h"

namespace quillomar {
namespace {

TEST(FileDescriptorBuffer, AFullDiskKeepsItsReason) {
  int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  for (std::size_t size : {std::size_t{10}, std::size_t{1} << 20}) {
    FileDescriptorBuffer buffer(fd);
    std::ostream out(&buffer);
    out << std::string(size, 'x');
    out.flush();
    EXPECT_TRUE(out.fail()) << size;
    EXPECT_EQ(buffer.error(), ENOSPC) << size;
  }
  ::close(fd);
}

}  // namespace
}  // namespace quillomar
