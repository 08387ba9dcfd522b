// SPDX-License-Identifier: GPL-3.0-or-later
// The file writers as files: replacing, the overwrite question, and failures that
// are reported once and never damage an existing file.
#include <gtest/gtest.h>
#include <unistd.h>

#include "AsUnprivilegedUser.h"
#include "base/RecordingErrorReport.h"
#include "output/AlignedTextWriter.h"
#include "output/CommaDelimitedWriter.h"
#include "output/OutputTestSupport.h"
#include "output/WorkbookWriter.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;
using testing::ExampleList;
using testing::ExampleResults;
using testing::ReadBytes;
using testing::RecordingErrorReport;
using testing::ScratchFolder;
using testing::WriteBytes;

// The writers behind one call, so each failure case runs against each of them.
struct Writer {
  // Used by PrintTo and as the test-name suffix for each instance.
  const char* name;
  // The exact location prefix that this writer puts on its ErrorReport entries, trailing space
  // included.
  std::string_view location;
  // A shared signature, so each writer fits the same fixture; an empty YieldHook {} means no hook.
  bool (*save)(const ListModel&, const std::string&, ErrorReport&, const YieldHook&);
};

bool SaveAligned(const ListModel& l, const std::string& f, ErrorReport& r, const YieldHook& y) {
  return SaveListviewProperlySpaced(l, f, r, y);
}
bool SaveComma(const ListModel& l, const std::string& f, ErrorReport& r, const YieldHook& y) {
  // SaveComma answers yes to every overwrite question, so the failure cases test the file itself
  // and never stop at the prompt.
  return SaveListviewAsCommaDelimToFile(
      l, f, r, [](const std::string&) { return true; }, y);
}

bool SaveWorkbook(const ListModel& l, const std::string& f, ErrorReport& r, const YieldHook& y) {
  return SaveListviewAsWorkbook(l, f, r, y);
}

// Each test gets a fresh scratch folder and error report, and runs once for each Writer
// instantiated below.
class FileWriters : public ::testing::TestWithParam<Writer> {
 protected:
  ScratchFolder folder;
  RecordingErrorReport report;
};

TEST_P(FileWriters, ReplaceAnExistingFileCompletelyAndLeaveNoTemporaryFile) {
  fs::path target = folder / "results.txt";
  WriteBytes(target, std::string(1000, 'x'));
  EXPECT_TRUE(GetParam().save(ExampleResults(), target.string(), report, {}));
  EXPECT_TRUE(report.errors.empty());
  EXPECT_EQ(ReadBytes(target).find("xxxxxxxx"), std::string::npos);  // nothing of the old
  // One entry means the old file was replaced and no temporary file was left beside it.
  EXPECT_EQ(folder.EntryCount(), 1u);
}

// A file of phone numbers kept private stays private once saved again, and a shared one
// stays shared.
TEST_P(FileWriters, AReplacedFileKeepsItsPermissions) {
  using enum fs::perms;
  fs::path target = folder / "results.txt";
  // The two modes are 0600 and 0664; "old" is rewritten and its mode set before each save, so each
  // mode is checked on a file that existed before.
  for (fs::perms mode : {owner_read | owner_write,
                         owner_read | owner_write | group_read | group_write | others_read}) {
    WriteBytes(target, "old");
    fs::permissions(target, mode);
    EXPECT_TRUE(GetParam().save(ExampleResults(), target.string(), report, {}));
    EXPECT_EQ(fs::status(target).permissions(), mode);
  }
  EXPECT_TRUE(report.errors.empty());
}

TEST_P(FileWriters, AFileThatCannotBeCreatedIsReportedOnce) {
  // The parent folder does not exist, so the save should fail with exactly one error at checkpoint
  // 102 that names the file.
  fs::path target = folder / "missing folder" / "results.txt";
  EXPECT_FALSE(GetParam().save(ExampleList(), target.string(), report, {}));
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0].location, GetParam().location);
  EXPECT_EQ(report.errors[0].checkpoint, 102);
  EXPECT_NE(report.errors[0].description.find("results.txt"), std::string::npos);
  EXPECT_FALSE(fs::exists(target));

  // Nor in a folder nobody may write to, root included.
  EXPECT_FALSE(GetParam().save(ExampleList(), "/proc/results.txt", report, {}));
  // Errors build up in the same report, so each further failure should add exactly one entry.
  EXPECT_EQ(report.errors.size(), 2u);

  // A folder of that name cannot be replaced either.
  fs::create_directory(folder / "taken");
  // The target is an existing directory; it has to stay a directory after the save is refused.
  EXPECT_FALSE(GetParam().save(ExampleList(), (folder / "taken").string(), report, {}));
  EXPECT_EQ(report.errors.size(), 3u);
  EXPECT_TRUE(fs::is_directory(folder / "taken"));
}

// Saves as a user that permissions apply to; when the tests run as root the folder and
// its files are handed to that user first. "saved" or "refused", and the errors reported.
std::string SaveAsTheOwner(const Writer& writer, const fs::path& folder, const fs::path& target) {
  // Root ignores permission bits, so the folder and target are handed to kNobody first; a failed
  // chown returns a string that fails the caller's comparison.
  if (::geteuid() == 0)
    for (const fs::path& path : {folder, target})
      if (::chown(path.c_str(), testing::kNobody, testing::kNobody) != 0) return "cannot chown";
  // The result is, for example, "refused, errors 1": the save's outcome and how many errors it
  // reported.
  return testing::AsUnprivilegedUser([&] {
    RecordingErrorReport errors;
    bool saved = writer.save(ExampleList(), target.string(), errors, {});
    return std::string(saved ? "saved" : "refused") + ", errors " +
           std::to_string(errors.errors.size());
  });
}

TEST_P(FileWriters, AReadOnlyFolderIsReportedOnceAndKeepsItsFile) {
  fs::path target = folder / "results.txt";
  WriteBytes(target, "old");
  // The folder becomes read and execute only while the file itself stays writable; a refusal with
  // the old bytes kept shows the writer does not fall back to writing the file in place.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(SaveAsTheOwner(GetParam(), folder.path(), target), "refused, errors 1");
  // Owner access is restored before the check, so the read-only folder does not block what
  // follows.
  fs::permissions(folder.path(), fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(target), "old");
}

TEST_P(FileWriters, AReadOnlyFileIsNotReplaced) {
  fs::path target = folder / "results.txt";
  WriteBytes(target, "old");
  // The folder stays writable but the file is read-only; the writer has to refuse rather than swap
  // a new file in over it.
  fs::permissions(target, fs::perms::owner_read);
  EXPECT_EQ(SaveAsTheOwner(GetParam(), folder.path(), target), "refused, errors 1");
  EXPECT_EQ(ReadBytes(target), "old");
}

TEST_P(FileWriters, AFailurePartWayLeavesTheExistingFileAsItWas) {
  fs::path target = folder / "results.txt";
  WriteBytes(target, "precious");
  // Fifty rows, so the hook is called often enough to fail at its 40th call, partway through the
  // writing.
  ListModel many = ListModel::Results(std::vector<std::string>(50, "5550100"));
  int yields = 0;
  auto fail_late = [&] {
    // The Failure's message should become the one reported description, word for word.
    if (++yields == 40) throw Failure("No space left on device");
  };
  EXPECT_FALSE(GetParam().save(many, target.string(), report, fail_late));
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0].description, "No space left on device");
  EXPECT_EQ(ReadBytes(target), "precious");
  EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST_P(FileWriters, ASymbolicLinkKeepsPointingAtTheReplacedFile) {
  fs::path real = folder / "real.txt";
  fs::path link = folder / "link.txt";
  WriteBytes(real, "old");
  // Saving through the link has to change real.txt and leave link.txt a symbolic link, not a
  // regular file.
  fs::create_symlink(real, link);
  EXPECT_TRUE(GetParam().save(ExampleResults(), link.string(), report, {}));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(ReadBytes(real), "old");
}

// Lets gtest print a Writer parameter by its name instead of by its bytes.
void PrintTo(const Writer& writer, std::ostream* out) {
  *out << writer.name;
}

INSTANTIATE_TEST_SUITE_P(
    All, FileWriters,
    ::testing::Values(Writer{"Aligned",
                             "in Brindlecast2021/08/31.SaveList.SaveListviewProperlySpaced ",
                             SaveAligned},
                      Writer{"Comma",
                             "in Brindlecast2021/08/31.SaveComma."
                             "SaveListviewAsCommaDelimToFile ",
                             SaveComma},
                      Writer{"Workbook",
                             "in Brindlecast2021/08/31.SaveWorkbook.SaveListviewAsWorkbook ",
                             SaveWorkbook}),
    [](const auto& info) { return std::string(info.param.name); });

// The overwrite question is asked only for an existing file, and declining it is not an error:
// report.errors stays empty.
TEST(CommaFile, AsksBeforeReplacingAndNoKeepsTheFile) {
  ScratchFolder folder;
  RecordingErrorReport report;
  fs::path target = folder / "out file.csv";
  std::vector<std::string> prompts;
  // answer(yes) builds a callback that records each prompt into prompts, captured by reference,
  // and returns yes.
  auto answer = [&](bool yes) {
    return [&prompts, yes](const std::string& prompt) {
      prompts.push_back(prompt);
      return yes;
    };
  };

  // A new file is written without a question, even when the answer would be no; a results-only
  // list has no header line.
  EXPECT_TRUE(
      SaveListviewAsCommaDelimToFile(ExampleResults(), target.string(), report, answer(false)));
  EXPECT_TRUE(prompts.empty());  // a new file needs no question
  EXPECT_EQ(ReadBytes(target), "555-0100,\r\n555-0123,\r\n(555) 555-0199\r\n");

  // Declining makes the save return false, asks exactly once with the prompt text shown, and
  // leaves the earlier file byte for byte.
  EXPECT_FALSE(
      SaveListviewAsCommaDelimToFile(ExampleList(), target.string(), report, answer(false)));
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], "Are you sure you wish to overwrite " + target.string() + " ?");
  EXPECT_EQ(ReadBytes(target), "555-0100,\r\n555-0123,\r\n(555) 555-0199\r\n");

  // Accepting replaces the file with the two-column layout, header line included.
  EXPECT_TRUE(SaveListviewAsCommaDelimToFile(ExampleList(), target.string(), report, answer(true)));
  EXPECT_EQ(ReadBytes(target),
            "Results,Document,\r\n555-0100,a.doc\r\n555-0123,report2.doc\r\n"
            "(555) 555-0199,b.doc\r\n");
  EXPECT_TRUE(report.errors.empty());
}

// An empty results list still creates the file, with zero bytes.
TEST(CommaFile, AnEmptyResultsListGivesAnEmptyFile) {
  ScratchFolder folder;
  RecordingErrorReport report;
  fs::path target = folder / "empty.csv";
  EXPECT_TRUE(SaveListviewAsCommaDelimToFile(ListModel::Results({}), target.string(), report, {}));
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(fs::file_size(target), 0u);
}

TEST(AlignedFile, WritesTheWorkedExample) {
  ScratchFolder folder;
  RecordingErrorReport report;
  // A name with no extension still gets the aligned layout; no YieldHook is passed here.
  fs::path target = folder / "no extension";
  EXPECT_TRUE(SaveListviewProperlySpaced(ExampleList(), target.string(), report));
  EXPECT_EQ(ReadBytes(target),
            "Results       \tDocument   \t\r\n"
            "555-0100      \ta.doc      \t\r\n"
            "555-0123      \treport2.doc\t\r\n"
            "(555) 555-0199\tb.doc      \t\r\n");
}

}  // namespace
}  // namespace quillomar
