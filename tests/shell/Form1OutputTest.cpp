// SPDX-License-Identifier: GPL-3.0-or-later
// The results list's outputs through the window: both saves with their overwrite
// questions, the clipboard copy, and clearing or thinning the results.
#include <QMouseEvent>

#include "Form1Fixture.h"

namespace quillomar::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OutputTest : public Form1Test {
 protected:
  void SetUp() override {
    Start();
    for (const char* number : {"555-0100", "(555) 555-0199"}) List("ListView2")->Add(number);
  }
};

struct SaveCase {
  const char* button;
  std::string extension;  // the format's own
  std::string content;    // what the two results make
};

class SaveTest : public OutputTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTest, WritesNewFilesAndAsksBeforeReplacing) {
  const SaveCase& save = GetParam();
  // A name typed without an extension gets the format's.
  dialog.answers = {documents + "/results"};
  Click(save.button);
  const std::string target = documents + "/results" + save.extension;
  EXPECT_EQ(Read(target), save.content);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(documents + "/results")));
  EXPECT_EQ(dialog.dialog_title, "Save");
  EXPECT_EQ(dialog.filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|");
  EXPECT_THAT(box.shown, IsEmpty());
  EXPECT_EQ(form->MousePointer(), kArrowPointer);

  // The dialog opens with the last name; an existing file is replaced only after a Yes.
  Write("results" + save.extension, "keep me");
  dialog.answers = {target, target};
  box.answers = {kAnswerNo, kAnswerYes};
  Click(save.button);
  EXPECT_EQ(Read(target), "keep me");
  Click(save.button);
  EXPECT_EQ(Read(target), save.content);
  EXPECT_THAT(dialog.names_before, ElementsAre("", target, target));
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(box.shown[0].text, "Are you sure you wish to overwrite " + target + " ?");
  EXPECT_EQ(box.shown[0].style, kYesNo);
  EXPECT_EQ(box.shown[0].title, "Quillomar");

  dialog.answers = {""};  // cancelled: nothing asked, nothing written
  Write("results" + save.extension, "still here");
  Click(save.button);
  EXPECT_EQ(Read(target), "still here");
  EXPECT_EQ(box.shown.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Form1, SaveTest,
    ::testing::Values(SaveCase{"PushButton6", ".txt",
                               "Results       \t\r\n555-0100      \t\r\n(555) 555-0199\t\r\n"},
                      SaveCase{"PushButton2", ".csv", "555-0100,\r\n(555) 555-0199\r\n"}),
    [](const auto& info) { return info.param.button + ("_" + info.param.extension.substr(1)); });

TEST_F(OutputTest, EachSaveOffersTheLastNameWithItsOwnExtension) {
  // The comma file first; then Enter in each other save's dialog takes the name offered.
  const std::string base = documents + "/r";
  dialog.answers = {base + ".csv"};
  Click("PushButton2");
  const std::string comma = Read(base + ".csv");
  ASSERT_FALSE(comma.empty());
  dialog.answers = {FakeFileDialog::kAsOffered, FakeFileDialog::kAsOffered};
  Click("PushButton10");
  Click("PushButton6");
  EXPECT_EQ(Read(base + ".csv"), comma);  // the comma file is never offered to the others
  EXPECT_EQ(Read(base + ".txt").rfind("Results", 0), 0u);
  EXPECT_EQ(Read(base + ".xlsx").rfind("PK", 0), 0u);
  EXPECT_THAT(box.shown, IsEmpty());  // no file of the same name to replace
  // Back at the comma file: its own name again, and replacing it asks first.
  dialog.answers = {FakeFileDialog::kAsOffered};
  Click("PushButton2");
  EXPECT_THAT(dialog.names_before, ElementsAre("", base + ".xlsx", base + ".txt", base + ".csv"));
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].text, "Are you sure you wish to overwrite " + base + ".csv ?");

  // After an add, a save offers the document's name with its own extension, never the
  // document itself; several documents added at once offer no name.
  dialog.answers = {documents + "/letter.docx", ""};
  Click("PushButton1");
  Click("PushButton6");
  EXPECT_EQ(dialog.names_before.back(), documents + "/letter.txt");
  dialog.answers = {documents + '\0' + "a.docx" + '\0' + "b.docx", ""};
  Click("PushButton1");
  Click("PushButton10");
  EXPECT_EQ(dialog.names_before.back(), "");
}

TEST_F(OutputTest, CopyPutsTheAlignedTextOnTheClipboardAndSaysHowToPaste) {
  Click("PushButton5");
  EXPECT_EQ(clipboard.text, "555-0100\r\n(555) 555-0199\r\n");
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].text,
            "Results have been copied to the clipboard.\r\rClick a text area where you normally "
            "type and press Ctrl+V to paste the clipboard.");
  EXPECT_EQ(box.shown[0].title, "Quillomar");

  Click("PushButton9");  // Clear Results
  EXPECT_THAT(Texts("ListView2"), IsEmpty());
  clipboard.text = "someone else's";
  Click("PushButton5");  // an empty list leaves the clipboard alone, and still confirms
  EXPECT_EQ(clipboard.text, "someone else's");
  EXPECT_EQ(box.shown.size(), 2u);
}

TEST_F(OutputTest, DoubleClickOrDeleteRemovesOneResultRow) {
  ListView* results = List("ListView2");
  results->Add("555-0123");
  results->Select(2);
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(-5, -5), QPointF(-5, -5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(results->viewport(), &click);
  EXPECT_THAT(Texts("ListView2"), ElementsAre("555-0100", "555-0123"));
  results->Select(1);
  QKeyEvent other(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCoreApplication::sendEvent(results, &other);
  EXPECT_EQ(results->Count(), 2);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QCoreApplication::sendEvent(results, &del);
  EXPECT_THAT(Texts("ListView2"), ElementsAre("555-0123"));
}

}  // namespace
}  // namespace quillomar::testing
