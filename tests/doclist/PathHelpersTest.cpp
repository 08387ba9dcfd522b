// SPDX-License-Identifier: GPL-3.0-or-later
// Path cleaning, list look-up, and the file predicates.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "doclist/FolderWalk.h"
#include "doclist/NaturalOrder.h"
#include "doclist/PathHelpers.h"
#include "doclist/ScratchTree.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;
using testing::ScratchTree;

// Each pair of separators becomes one, scanning left to right, so a run of three or four inside a
// path ends as two, while any run at the very start ends as one: "///home//a.doc" has its leading
// run cut to "/" and its inner pair to "/", giving "/home/a.doc".
TEST(NormalizePath, HalvesSeparatorRunsAndKeepsOneLeadingSeparator) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"docs/a.doc", "docs/a.doc"},
      {"docs//a.doc", "docs/a.doc"},
      {"docs///a.doc", "docs//a.doc"},  // pairs, left to right: three become two
      {"docs////a.doc", "docs//a.doc"},
      {"/home/a.doc", "/home/a.doc"},
      {"//home/a.doc", "/home/a.doc"},  // a root chosen as "/" and joined with "/"
      {"///home//a.doc", "/home/a.doc"},
      {"/", "/"},
      {"////", "/"},
      {"a\\\\b", "a\\\\b"},  // backslashes are ordinary characters here
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizePath(c.in), c.out) << c.in;
}

// A path counts as listed only when some entry equals it byte for byte: a case difference or a
// mere prefix is not enough, and an empty list holds nothing.
TEST(IsListed, ComparesWholeTextsWithCase) {
  std::vector<std::string> list{"/docs/A.doc", "/docs/b.doc"};
  EXPECT_TRUE(IsListed(list, "/docs/A.doc"));
  EXPECT_FALSE(IsListed(list, "/docs/a.doc"));
  EXPECT_FALSE(IsListed(list, "/docs/A.do"));
  EXPECT_FALSE(IsListed({}, ""));
}

TEST(FilePredicates, AnswerForEveryKindOfPath) {
  ScratchTree tree;
  std::string file = tree.File("a file.txt");
  std::string folder = tree.Folder("sub");
  std::string fifo = tree.Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(file, tree.Path("link to file"));
  fs::create_symlink(tree.Path("gone"), tree.Path("dangling"));
  fs::create_symlink(folder, tree.Path("link to folder"));

  // IsExistingFile is expected to be true for anything present that is not a folder, so the FIFO
  // and /dev/null count, while CanOpenFile is true only for the regular file, directly or through
  // a link. A dangling link is not present, and a path holding a NUL byte answers false to all
  // four.
  struct Case {
    std::string path;
    bool can_open, is_folder, present;
  } cases[] = {
      {file, true, false, true},
      {folder, false, true, true},
      {fifo, false, false, true},  // must not block
      {"/dev/null", false, false, true},
      {tree.Path("link to file"), true, false, true},
      {tree.Path("dangling"), false, false, false},
      {tree.Path("link to folder"), false, true, true},
      {tree.Path("missing"), false, false, false},
      {"", false, false, false},
      {std::string("a\0b", 3), false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanOpenFile(c.path), c.can_open) << c.path;
    EXPECT_EQ(IsExistingFile(c.path), c.present && !c.is_folder) << c.path;
    EXPECT_EQ(IsFolder(c.path), c.is_folder) << c.path;
    EXPECT_EQ(IsFilePresent(c.path), c.present) << c.path;
  }
}

// Matching ignores case, and "?" takes exactly one character even when that character is several
// bytes, as "é" is. "*.*" also takes names with no dot.
TEST(MatchesWildcard, FollowsTheFileNameRules) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"letter.doc", "*.doc", true},
      {"LETTER.DOC", "*.doc", true},
      {"letter.doc.txt", "*.doc", false},
      // A three-character extension also takes longer ones that begin with it, never
      // the other way round, and never a name whose extension only ends with it.
      {"letter.docx", "*.doc", true},
      {"LETTER.DOCM", "*.doc", true},
      {"a.docx", "*.do?", true},
      {"notes.adoc", "*.doc", false},
      {"a.dotx", "*.doc", false},
      {"a.doc", "*.docx", false},
      {"a.docmx", "*.docx", false},
      {"a.docx.txt", "*.doc", false},
      {"a.docx", "*.d*", true},
      {"a.docx", "*.do", false},
      {".docx", "*.doc", false},
      {"a.éléphant", "*.élé", true},
      {"a.b.doc", "*.doc", true},
      {"noext", "*.*", true},
      {".hidden", "*.*", true},
      {"a.doc", "?.doc", true},
      {"ab.doc", "?.doc", false},
      {"é.doc", "?.doc", true},
      {"anything", "*", true},
      {"x.txt", "*.", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

// A "~$" start marks an owner file, but a lock file needs both the ".~lock." start and the closing
// "#". A tilde anywhere but the start marks nothing.
TEST(IsEditorTemporaryFile, NamesTheLockAndOwnerFiles) {
  EXPECT_TRUE(IsEditorTemporaryFile("~$letter.docx"));
  EXPECT_TRUE(IsEditorTemporaryFile(".~lock.letter.odt#"));
  EXPECT_FALSE(IsEditorTemporaryFile(".~lock.letter.odt"));
  EXPECT_FALSE(IsEditorTemporaryFile(".notes.txt"));
  EXPECT_FALSE(IsEditorTemporaryFile("letter~.docx"));
}

// Digit runs compare by value and letters without case, yet "r01" and "r1", or "Report2.doc" and
// "report2.doc", must still come out in one fixed order. std::sort is not stable, so the expected
// list holds only if NaturalLess itself breaks such ties.
TEST(NaturalOrder, SortsNumbersByValueAndIgnoresCase) {
  std::vector<std::string> names{"report10.doc", "Report2.doc", "report2.doc", "b", "A",
                                 "r01",          "r1"};
  std::sort(names.begin(), names.end(), [](auto& a, auto& b) { return NaturalLess(a, b); });
  EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "r01", "r1", "Report2.doc", "report2.doc",
                                             "report10.doc"}));
}

}  // namespace
}  // namespace quillomar
