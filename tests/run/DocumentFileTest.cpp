// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a document's bytes: never blocks on a FIFO or device, refuses what is not a
// regular file, and bounds files and standard input alike.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/DocumentFile.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

TEST(DocumentFile, OnlyARegularFileIsRead) {
  fs::path folder = fs::temp_directory_path() / ("quillomar-load-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream((folder / "doc.txt").string(), std::ios::binary) << "212-555-0147";
  // A FIFO with no writer: a blocking open would wait forever.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string reason;
    std::string bytes;
  };
  const Case cases[] = {
      {(folder / "doc.txt").string(), "", "212-555-0147"},
      {(folder / "fifo").string(), "not a regular file", ""},
      {"/dev/zero", "not a regular file", ""},
      {folder.string(), "is a folder, not a document", ""},
      {(folder / "missing").string(), "No such file or directory", ""},
  };
  for (const Case& c : cases) {
    std::string bytes = "stale";
    EXPECT_EQ(LoadDocumentFile(c.path, 1 << 20, bytes), c.reason) << c.path;
    EXPECT_EQ(bytes, c.bytes) << c.path;
  }
  std::string bytes;
  EXPECT_EQ(LoadDocumentFile((folder / "doc.txt").string(), 5, bytes), TooLargeReason(12, 5));
  fs::remove_all(folder);
}

// A file the system gives no size for is read to its end, within the limit.
TEST(DocumentFile, AFileWithoutASizeIsReadToItsEnd) {
  std::string bytes;
  EXPECT_EQ(LoadDocumentFile("/proc/self/status", 1 << 20, bytes), "");
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
  EXPECT_EQ(LoadDocumentFile("/proc/self/status", 10, bytes).rfind("file too large", 0), 0u);
}

TEST(DocumentFile, StandardInputIsBoundedLikeAFile) {
  std::string bytes;
  std::istringstream small("212-555-0147");
  EXPECT_EQ(LoadDocumentStream(small, 12, bytes), "");
  EXPECT_EQ(bytes, "212-555-0147");
  std::istringstream large(std::string(3 << 20, 'x'));
  EXPECT_EQ(LoadDocumentStream(large, 2 << 20, bytes), "standard input too large (over 2 MB)");
  EXPECT_TRUE(bytes.empty());
}

// Past `spill_after` bytes the stream is counted in a temporary file and read back whole.
TEST(DocumentFile, StandardInputPastTheMemoryPartComesBackWhole) {
  struct Case {
    std::size_t size;
    std::size_t spill_after;
    std::size_t max_bytes;
    bool refused;
  };
  const Case cases[] = {
      {0, 1024, 4096, false},
      {1024, 1024, 4096, false},
      {1025, 1024, 4096, false},
      {4096, 1024, 4096, false},
      {4097, 1024, 4096, true},
      {3 << 20, 1 << 20, 4 << 20, false},
      {5 << 20, 1 << 20, 4 << 20, true},
  };
  for (const Case& c : cases) {
    std::string sent(c.size, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7 + i / 251);
    std::istringstream in(sent);
    std::string bytes = "stale";
    const std::string reason = LoadDocumentStream(in, c.max_bytes, bytes, c.spill_after);
    EXPECT_EQ(reason.empty(), !c.refused) << c.size << ": " << reason;
    EXPECT_TRUE(c.refused ? bytes.empty() : bytes == sent) << c.size;
  }
}

}  // namespace
}  // namespace quillomar
