// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/WordTextSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace quillomar {
namespace {

namespace fs = std::filesystem;

// Records every question and notice it is given, and answers every question with the one answer
// fixed at construction.
class ScriptedPrompt : public WordPrompt {
 public:
  explicit ScriptedPrompt(bool answer_yes = false) : answer_yes_(answer_yes) {}
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return answer_yes_;
  }
  void Tell(const std::string& text) override { notices.push_back(text); }

  // These are public so tests can check what was asked or told, and in what order.
  std::vector<std::string> questions, notices;

 private:
  bool answer_yes_;
};

// Each test gets its own temporary folder, named by gtest's random seed and the test's name. It is
// emptied before use and removed afterwards, so leftovers from another run or test cannot show up
// as lock files.
class WordTextSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() /
        ("quillomar-word-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Writes the bytes unchanged, replacing any file of that name, and returns the full path.
  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path folder_;
};

TEST_F(WordTextSourceTest, ReadsTextOrGivesTheReason) {
  std::string rtf = Write("a.rtf", "{\\rtf1\\ansi Call 555-1234\\par}");
  // A single RTF paragraph comes back as its text ended by "\r".
  ReadResult read = GetWordDocumentText(rtf);
  ASSERT_TRUE(read.ok()) << read.failure;
  EXPECT_EQ(read.text, "Call 555-1234\r");

  // An empty file and a file that does not exist both fail. The missing file must also give a
  // reason.
  EXPECT_FALSE(GetWordDocumentText(Write("empty.doc", "")).ok());
  ReadResult missing = GetWordDocumentText((folder_ / "missing.docx").string());
  EXPECT_FALSE(missing.ok());
  EXPECT_FALSE(missing.failure.empty());
}

// The note sits inside the body paragraph, yet only DocumentParts::kAll brings its text out, after
// the body text.
TEST_F(WordTextSourceTest, ReadsThePartsAskedFor) {
  const std::string letter = Write(
      "letter.fodt",
      "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>"
      "<text:p>Call 555-1234<text:note><text:note-body><text:p>Fax 555-9876</text:p>"
      "</text:note-body></text:note></text:p></office:text></office:body></office:document>");
  EXPECT_EQ(GetWordDocumentText(letter, DocumentParts::kMain).text, "Call 555-1234\r");
  ReadResult all_parts = GetWordDocumentText(letter, DocumentParts::kAll);
  EXPECT_TRUE(all_parts.text.starts_with("Call 555-1234\r")) << all_parts.text;
  EXPECT_NE(all_parts.text.find("Fax 555-9876\r"), std::string::npos) << all_parts.text;
}

// A lock file is "~$" plus the name. For longer names it may also be "~$" plus the name with its
// first one or two characters dropped: "OfficeReport.docx" loses "Of". Characters are counted, not
// bytes, so "Überweisung.docx" loses "Üb". The short "memo.docx" is never shortened, so
// "~$emo.docx" does not count.
TEST_F(WordTextSourceTest, AnEditorsOwnerOrLockFileMeansTheDocumentIsOpen) {
  struct Case {
    std::string document, lock;
    bool open;
  };
  const Case cases[] = {
      {"memo.docx", "~$memo.docx", true},                  // short name: "~$" + name
      {"OfficeReport.docx", "~$ficeReport.docx", true},    // Word's shortened owner file
      {"OfficeReport.docx", "~$OfficeReport.docx", true},  // other editors keep the name
      {"Report1.doc", "~$port1.doc", true},
      {"Report1.doc", "~$eport1.doc", true},
      {"notes.odt", ".~lock.notes.odt#", true},  // LibreOffice
      {"Überweisung.docx", "~$erweisung.docx", true},
      {"memo.docx", "~$other.docx", false},
      {"memo.docx", ".~lock.memo.docx", false},
      {"memo.docx", "~$emo.docx", false},  // a short name is never shortened
  };
  for (const Case& c : cases) {
    std::string document = Write(c.document, "text");
    std::string lock = Write(c.lock, "owner");
    // The unrelated other.txt is listed first, so one open document among several is enough.
    EXPECT_EQ(IsWordRunning({Write("other.txt", "x"), document}), c.open)
        << c.document << " beside " << c.lock;
    fs::remove(lock);
    // Once the lock file is gone, the same document reads as closed, so the lock alone decided the
    // answer.
    EXPECT_FALSE(IsWordRunning({document})) << c.document;
  }
  EXPECT_FALSE(IsWordRunning({}));
  // An empty list, an empty path and a path in a missing folder all give false.
  EXPECT_FALSE(IsWordRunning({"", (folder_ / "no-such-folder" / "x.doc").string()}));
}

// A true result means stop. It comes only when a document is open and the answer is no.
TEST_F(WordTextSourceTest, WarnsOnlyWhenADocumentIsOpenAndStopsUnlessTheAnswerIsYes) {
  std::string document = Write("letter.docx", "text");
  ScriptedPrompt quiet;
  EXPECT_FALSE(WarnIfWordRunning({document}, quiet));
  // With no lock file there is nothing to ask, so the prompt is never used.
  EXPECT_TRUE(quiet.questions.empty());

  Write("~$letter.docx", "owner");
  ScriptedPrompt no(false), yes(true);
  EXPECT_TRUE(WarnIfWordRunning({document}, no));
  // Yes lets the run go on, so the result is false.
  EXPECT_FALSE(WarnIfWordRunning({document}, yes));
  // The no prompt is asked exactly once, in the call above.
  ASSERT_EQ(no.questions.size(), 1u);
  EXPECT_EQ(no.questions[0],
            "Word may be open. It is recommended that you close Word first. Use Ctrl+Alt+Del > "
            "Task Manager > WINWORD.EXE if necessary.\r\n\r\nWould you like to proceed anyway?");
}

TEST(WordInstalledCheck, PassesWhenTheReaderStartsAndExplainsAFailingReader) {
  ScriptedPrompt prompt;
  int starts = 0;
  // ++starts > 0 is always true; it also counts the calls, and the check must try to start the
  // reader exactly once.
  EXPECT_TRUE(CheckWordInstalled(prompt, [&] { return ++starts > 0; }));
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(prompt.notices.empty());

  EXPECT_FALSE(CheckWordInstalled(prompt, [] { return false; }));
  // A start that throws is treated the same as one that returns false.
  EXPECT_FALSE(CheckWordInstalled(prompt, []() -> bool { throw std::runtime_error("no"); }));
  // Each of the two failures adds one notice, and neither asks a question.
  ASSERT_EQ(prompt.notices.size(), 2u);
  EXPECT_EQ(prompt.notices[0],
            "Error 842001. A normal instance of Word could not be created.\r\n\r\n"
            "1. Please make sure Word is installed on this computer.\r\n\r\n"
            "2. Please open Word normally and make sure a blank document opens immediately "
            "without any interrupting window (such as an Word file recovery window).\r\n\r\n"
            "3. Please make sure that when you double-click on a DOC or DOCX file that Word "
            "opens normally without any interrupting messages.\r\n\r\n"
            "4. All versions of Word are supported by this software except for the rare Word "
            "Starter and Student editions.");
  EXPECT_TRUE(prompt.questions.empty());
}

}  // namespace
}  // namespace quillomar
