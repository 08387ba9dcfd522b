// SPDX-License-Identifier: GPL-3.0-or-later
// The breadth-first walk, the listing of one folder, and the folder scan built on them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include <filesystem>

#include "AsUnprivilegedUser.h"
#include "base/RecordingErrorReport.h"
#include "doclist/FolderWalk.h"
#include "doclist/ScratchTree.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;
using testing::RecordingErrorReport;
using testing::ScratchTree;

std::vector<std::string> Walk(const std::string& folder, RecordingErrorReport& report,
                              const YieldHook& yield = {}) {
  std::vector<std::string> folders{folder + "/"};
  GetSubDirectories2016(folders, true, report, yield);
  return folders;
}

TEST(GetSubDirectories2016, IsBreadthFirstGroupedByParentInNaturalOrder) {
  ScratchTree tree;
  for (const char* f : {"C/E", "B/D", "B/d2", "B10", "B2", "C/E/F", ".hidden"}) tree.Folder(f);
  tree.File("B/file.txt");
  RecordingErrorReport report;
  std::string r = tree.Path() + "/";
  EXPECT_EQ(Walk(tree.Path(), report),
            (std::vector<std::string>{r, r + ".hidden/", r + "B/", r + "B2/", r + "B10/", r + "C/",
                                      r + "B/D/", r + "B/d2/", r + "C/E/", r + "C/E/F/"}));
  EXPECT_TRUE(report.errors.empty());
}

TEST(GetSubDirectories2016, WalksEveryNameButLeavesOutLinks) {
  ScratchTree tree;
  tree.Folder("ok/inner");
  tree.Folder("what?/below");
  tree.Folder("tab\tname/below");
  tree.Folder("latin1 \xe9/below");
  fs::create_directory_symlink(tree.Path(), tree.Path("ok/loop"));  // a loop back to the top
  fs::create_directory_symlink(tree.Path("ok"), tree.Path("link"));
  RecordingErrorReport report;
  std::string r = tree.Path() + "/";
  // "?", control characters and bytes that are not UTF-8 are names like any other.
  EXPECT_EQ(Walk(tree.Path(), report),
            (std::vector<std::string>{r, r + "latin1 \xe9/", r + "ok/", r + "tab\tname/",
                                      r + "what?/", r + "latin1 \xe9/below/", r + "ok/inner/",
                                      r + "tab\tname/below/", r + "what?/below/"}));

  // A link the caller chose is walked.
  EXPECT_EQ(Walk(tree.Path("link"), report),
            (std::vector<std::string>{r + "link/", r + "link/inner/"}));
  EXPECT_TRUE(report.errors.empty());
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

// A folder listed by its parent but gone by the time the walk comes to it. The yields
// of this tree come in a fixed order: 1 root, 2-3 its subfolders A and B, 4 A, 5 A/gone,
// 6 B, 7 B/kept, 8-9 collecting A and B, 10 A/gone, 11 A/gone/deep, 12 B/kept...
// Removing A/gone at yield 8 takes it away after A is listed and before its turn; at 10,
// between the check that it is a folder and its listing.
TEST(GetSubDirectories2016, LeavesOutAFolderThatVanishesAfterItsParentIsListed) {
  for (int remove_at : {8, 10}) {
    ScratchTree tree;
    tree.Folder("A/gone/deep");
    tree.Folder("B/kept");
    int yields = 0;
    bool removed = false;
    auto remove_gone = [&] {
      if (++yields == remove_at) removed = fs::remove_all(tree.Path("A/gone")) > 0;
    };
    RecordingErrorReport report;
    std::string r = tree.Path() + "/";
    EXPECT_EQ(Walk(tree.Path(), report, remove_gone),
              (std::vector<std::string>{r, r + "A/", r + "B/", r + "B/kept/"}))
        << "removed at yield " << remove_at;
    EXPECT_TRUE(removed) << "removed at yield " << remove_at;
    EXPECT_TRUE(report.errors.empty());
  }

  // A chosen folder that is missing stays, and yields nothing below it.
  RecordingErrorReport report;
  ScratchTree tree;
  std::vector<std::string> missing{tree.Path("missing/")};
  GetSubDirectories2016(missing, true, report);
  EXPECT_EQ(missing, std::vector<std::string>{tree.Path("missing/")});
}

// Run as an unprivileged user, so that it holds when the tests run as root.
TEST(GetSubDirectories2016, LeavesOutFoldersThatCannotBeRead) {
  ScratchTree tree;
  tree.Folder("closed/inside");
  tree.Folder("open/below");
  ASSERT_EQ(::chmod(tree.Path("closed").c_str(), 0), 0);
  std::string walked = testing::AsUnprivilegedUser([&] {
    RecordingErrorReport report;
    std::vector<std::string> folders = Walk(tree.Path(), report);
    std::string out = Lines(folders);
    for (const auto& error : report.errors) out += "error: " + error.description + "\n";
    return out;
  });
  ::chmod(tree.Path("closed").c_str(), 0700);
  std::string r = tree.Path() + "/";
  // A folder that denies access is left out and named, not skipped unseen.
  EXPECT_EQ(walked,
            Lines({r, r + "open/", r + "open/below/",
                   "error: Could not read the folder " + r + "closed/: Permission denied"}));
}

TEST(GetSubDirectories2016, ReportsOtherFailuresAndCarriesOn) {
  ScratchTree tree;
  tree.Folder("A/B");
  RecordingErrorReport report;
  auto failing = [] { throw std::runtime_error("window gone"); };
  std::vector<std::string> folders = Walk(tree.Path(), report, failing);
  EXPECT_EQ(folders.size(), 3u);
  ASSERT_FALSE(report.errors.empty());
  EXPECT_EQ(report.errors[0].location, kFolderWalkLocation);
  EXPECT_EQ(report.errors[0].description, "window gone");
}

// A folder deeper than the system's longest path cannot be listed: it is reported.
TEST(GetSubDirectories2016, ReportsFoldersBeyondTheLongestPath) {
  ScratchTree tree;
  const std::string name(200, 'd');
  int fd = ::open(tree.Path().c_str(), O_RDONLY | O_DIRECTORY);
  std::string deepest = tree.Path() + "/";
  while (deepest.size() < PATH_MAX + 400) {
    ASSERT_EQ(::mkdirat(fd, name.c_str(), 0700), 0);
    int inner = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = inner;
    deepest += name + "/";
  }
  ::close(fd);
  RecordingErrorReport report;
  std::vector<std::string> folders = Walk(tree.Path(), report);
  ASSERT_FALSE(report.errors.empty());
  EXPECT_NE(report.errors[0].description.find(": File name too long"), std::string::npos)
      << report.errors[0].description;
  for (const std::string& folder : folders) EXPECT_LT(folder.size(), std::size_t{PATH_MAX});
  // The tree goes the same way (std::filesystem cannot reach its bottom either).
  ::system(("rm -rf '" + tree.Path() + "/" + name + "'").c_str());
}

TEST(ListFolderFiles, MatchesEverythingButFoldersHiddenIncluded) {
  ScratchTree tree;
  for (const char* f : {"b.TXT", "a.txt", "c.doc", ".hidden.txt", "x10.txt", "x9.txt", "\xff.txt"})
    tree.File(f);
  tree.Folder("folder.txt");
  ASSERT_EQ(::mkfifo(tree.Path("pipe.txt").c_str(), 0600), 0);
  // A FIFO is listed too: the run says why it cannot be read.
  EXPECT_EQ(ListFolderFiles(tree.Path(), "*.txt"),
            (std::vector<std::string>{".hidden.txt", "a.txt", "b.TXT", "pipe.txt", "x9.txt",
                                      "x10.txt", "\xff.txt"}));
  EXPECT_EQ(ListFolderFiles(tree.Path() + "/", "*.*").size(), 8u);
  EXPECT_TRUE(ListFolderFiles(tree.Path(), "*.odt").empty());
  EXPECT_TRUE(ListFolderFiles(tree.Path("missing"), "*.*").empty());
  fs::create_symlink(tree.Path("loop"), tree.Path("loop"));  // cannot be opened at all
  EXPECT_THROW(ListFolderFiles(tree.Path("loop"), "*.*"), Failure);
}

TEST(ScanFolderForDocuments, ListsMatchingFilesFolderByFolder) {
  ScratchTree tree;
  for (const char* f :
       {"top.doc", "B/D/deep.DOC", "B/b.doc", "C/c.doc", "C/skip.txt", "~owner.doc", "~$lock.doc",
        "B/.hidden.doc", "with space.doc", "line\nbreak.doc", "-dash.doc"})
    tree.File(f);
  RecordingErrorReport report;
  std::string r = tree.Path() + "/";
  EXPECT_EQ(ScanFolderForDocuments(tree.Path(), "doc", report),
            (std::vector<std::string>{r + "-dash.doc", r + "line\nbreak.doc", r + "top.doc",
                                      r + "with space.doc", r + "B/.hidden.doc", r + "B/b.doc",
                                      r + "C/c.doc", r + "B/D/deep.DOC"}));
  EXPECT_EQ(ScanFolderForDocuments(tree.Path("C") + "/", "*", report),
            (std::vector<std::string>{r + "C/c.doc", r + "C/skip.txt"}));
  tree.File(".~lock.c.odt#");
  tree.File("c.odt");
  EXPECT_EQ(ScanFolderForDocuments(tree.Path(), "odt", report),
            std::vector<std::string>{r + "c.odt"});
  EXPECT_TRUE(report.errors.empty());
}

TEST(ScanFolderForDocuments, ExtensionMayComeWithItsDotOrWildcard) {
  ScratchTree tree;
  tree.File("a.docx");
  tree.File("b.doc");
  RecordingErrorReport report;
  const std::vector<std::string> docx{tree.Path() + "/a.docx"};
  for (const char* answer : {"docx", ".docx", "*.docx", "DOCX"})
    EXPECT_EQ(ScanFolderForDocuments(tree.Path(), answer, report), docx) << answer;
  for (const char* answer : {"*", "*.*"})
    EXPECT_EQ(ScanFolderForDocuments(tree.Path(), answer, report).size(), 2u) << answer;
  EXPECT_EQ(BareExtension("*"), "*");
  EXPECT_EQ(BareExtension(".tar.gz"), "tar.gz");
}

TEST(ScanFolderForDocuments, AThreeLetterExtensionAlsoTakesLongerOnesBeginningWithIt) {
  ScratchTree tree;
  for (const char* f : {"a.doc", "b.docx", "c.DOCM", "notes.adoc", "readme_doc", "d.dotx", "e.do",
                        "f.doc.txt", "notes.adocx", "readme_docx"})
    tree.File(f);
  RecordingErrorReport report;
  const std::string r = tree.Path() + "/";
  for (const char* answer : {"doc", ".doc", "*.doc", "DOC"})
    EXPECT_EQ(ScanFolderForDocuments(tree.Path(), answer, report),
              (std::vector<std::string>{r + "a.doc", r + "b.docx", r + "c.DOCM"}))
        << answer;
  // A longer extension keeps to itself.
  EXPECT_EQ(ScanFolderForDocuments(tree.Path(), "docx", report),
            std::vector<std::string>{r + "b.docx"});
  EXPECT_TRUE(report.errors.empty());
}

TEST(ScanFolderForDocuments, NamesEachFolderItLeavesOutToTheCaller) {
  ScratchTree tree;
  fs::create_symlink(tree.Path("loop"), tree.Path("loop"));  // cannot be looked at at all
  RecordingErrorReport report;
  std::vector<std::pair<std::string, std::string>> left_out;
  const UnreadableFolderHook note = [&](const std::string& folder, const std::string& reason) {
    left_out.emplace_back(folder, reason);
  };
  EXPECT_TRUE(ScanFolderForDocuments(tree.Path("loop"), "*", report, {}, kFolderScanLocation, note)
                  .empty());
  ASSERT_EQ(left_out.size(), 1u);
  EXPECT_EQ(left_out[0].first, tree.Path("loop"));
  EXPECT_EQ(left_out[0].second, std::error_code(ELOOP, std::generic_category()).message());
  EXPECT_EQ(report.errors.size(), 1u);  // reported as before
}

TEST(ScanFolderForDocuments, ListsFilesItCannotOpenForTheRunToReport) {
  ScratchTree tree;
  tree.File("locked.doc");
  fs::permissions(tree.Path("locked.doc"), fs::perms::none);
  RecordingErrorReport report;
  EXPECT_EQ(ScanFolderForDocuments(tree.Path(), "doc", report),
            std::vector<std::string>{tree.Path() + "/locked.doc"});
  EXPECT_TRUE(IsExistingFile(tree.Path("locked.doc")));
  EXPECT_FALSE(IsExistingFile(tree.Path()));
  EXPECT_FALSE(IsExistingFile(tree.Path("missing.doc")));
}

}  // namespace
}  // namespace quillomar
