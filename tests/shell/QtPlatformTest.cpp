// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt faces of the platform services, driven offscreen: the message box's look and
// answers, the input box, the shared file dialog's results and its filters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>

#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtInputBox.h"
#include "platform/qt/QtMessageBox.h"

namespace quillomar {
namespace {

using ::testing::ElementsAre;

// Runs `act` on the modal dialog once it is up, looking for it from the event loop the
// dialog runs; gives up, failing the test, when none comes up within 30 s.
void WhenModal(std::function<void(QWidget*)> act) {
  // The timer and the clock live on the heap because the lambda outlives this call. The timer only
  // fires once the dialog under test runs its own modal event loop, after WhenModal has returned
  // and the caller is inside Show, Ask or ShowOpen. The timer frees itself with deleteLater, and
  // the clock is deleted by hand in the lambda.
  auto* poll = new QTimer;
  auto* waited = new QElapsedTimer;
  waited->start();
  QObject::connect(poll, &QTimer::timeout, [poll, waited, act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    // While no modal widget is active and fewer than 30000 ms have passed, the tick does nothing
    // and waits for the next 1 ms tick.
    if (!modal && waited->elapsed() < 30000) return;
    // Stopping the timer before act runs means act runs at most once for each WhenModal call.
    poll->stop();
    poll->deleteLater();
    delete waited;
    if (modal)
      act(modal);
    else
      ADD_FAILURE() << "no modal dialog came up";
  });
  poll->start(1);
}

TEST(QtMessageBox, ApplicationErrorBoxIsAWarningWithTheExactText) {
  QtMessageBox box;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenModal([&](QWidget* modal) {
    auto* shown = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(shown, nullptr);
    title = shown->windowTitle();
    text = shown->text();
    icon = shown->icon();
    shown->button(QMessageBox::Ok)->click();
  });
  // The box text breaks lines with \r\n and bare \r. Going by the expected text below, "\r\n"
  // becomes one \n and "\r\r" becomes "\n\n".
  EXPECT_EQ(
      box.Show("Disk full\r\nin X at line 7\r\rPlease email", kExclamation, "Application Error"),
      kAnswerOk);
  EXPECT_EQ(title, "Application Error");
  EXPECT_EQ(text, "Disk full\nin X at line 7\n\nPlease email");
  // kExclamation shows up as the warning icon.
  EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST(QtMessageBox, CheckBoxKeepsTheBoxAndTellsEscFromOk) {
  QtMessageBox box;
  for (bool by_esc : {false, true}) {
    QStringList buttons;
    QString caption;
    WhenModal([&](QWidget* modal) {
      auto* shown = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(shown, nullptr);
      ASSERT_NE(shown->checkBox(), nullptr);
      caption = shown->checkBox()->text();
      for (QAbstractButton* button : shown->buttons())
        if (button->isVisibleTo(shown)) buttons << button->text().remove('&');
      // The Esc pass ticks the box and the OK pass leaves it clear. So checked should end equal to
      // by_esc, and the answer tells Esc (kAnswerCancel) from OK (kAnswerOk).
      shown->checkBox()->setChecked(by_esc);
      if (by_esc)
        QTest::keyClick(shown, Qt::Key_Escape);
      else
        shown->button(QMessageBox::Ok)->click();
    });
    // This starts as the opposite of what the dialog sets. Passing the check below therefore
    // proves that ShowWithCheckBox wrote the ticked state back into it.
    bool checked = !by_esc;
    EXPECT_EQ(box.ShowWithCheckBox("a.doc: empty file", kExclamation, "Application Error",
                                   "Do not show this again during this run", checked),
              by_esc ? kAnswerCancel : kAnswerOk);
    EXPECT_EQ(checked, by_esc);
    EXPECT_EQ(caption, "Do not show this again during this run");
    // Only visible buttons are collected, so Esc must close the box even though OK is its only
    // visible button.
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")}) << by_esc;
  }
}

TEST(QtMessageBox, ABoxIsWideEnoughForItsTitle) {
  QtMessageBox box;
  int width = 0;
  WhenModal([&](QWidget* modal) {
    width = modal->width();
    qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
  });
  const std::string title = "Quillomar Phone Number Extractor";
  box.Show("Done.", kOkOnly, title);
  QFont bold = QApplication::font();
  bold.setBold(true);
  // The box must be at least 100 pixels wider than the title measured in the bold application
  // font.
  EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(QString::fromStdString(title)) + 100);
}

TEST(QtMessageBox, YesNoQuestionAnswersSixForYes) {
  QtMessageBox box;
  for (auto [button, answer] :
       {std::pair{QMessageBox::Yes, kAnswerYes}, std::pair{QMessageBox::No, kAnswerNo}}) {
    QMessageBox::Icon icon = QMessageBox::Warning;
    // The init-capture copies the structured binding, which C++17 does not allow to be captured
    // directly.
    WhenModal([&, button = button](QWidget* modal) {
      auto* shown = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(shown, nullptr);
      icon = shown->icon();
      shown->button(button)->click();
    });
    EXPECT_EQ(box.Show("Overwrite?", kYesNo, "Quillomar"), answer);
    // A yes/no question shows no icon. Because icon starts as Warning, the check fails if the
    // lambda never read the box.
    EXPECT_EQ(icon, QMessageBox::NoIcon);
  }
}

TEST(QtInputBox, AnswersTheTextOrNothingWhenCancelled) {
  QtInputBox input;
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QInputDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textValue(), "doc");
    EXPECT_EQ(dialog->windowTitle(), "Quillomar");
    dialog->setTextValue("txt");
    dialog->accept();
  });
  // The default "doc" is prefilled. The dialog changes it to "txt" and accepts, so Ask returns the
  // edited text rather than the default.
  EXPECT_EQ(input.Ask("Enter file extension to load:\r\r(*)", "Quillomar", "doc"), "txt");
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
  });
  // When the dialog is rejected, Ask answers an empty string and not the default "doc".
  EXPECT_EQ(input.Ask("Enter file extension to load:", "Quillomar", "doc"), "");
}

TEST(QtFileDialog, SeveralFilesComeBackAsTheFolderAndTheirNames) {
  QTemporaryDir folder;
  for (const char* name : {"a.doc", "b.doc"})
    std::ofstream(folder.filePath(name).toStdString()) << "x";
  QtFileDialog dialog;
  // This is the same flags value the window passes for Add File(s) in the run test. The lambda
  // checks that the dialog then opens in ExistingFiles mode.
  dialog.flags = 2621953;
  dialog.dialog_title = "Add File(s)";
  dialog.filter = "Word Documents (*.do*)|*.do*|All Files (*.*)|*.*";
  WhenModal([&](QWidget* modal) {
    auto* shown = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), "Add File(s)");
    EXPECT_EQ(shown->fileMode(), QFileDialog::ExistingFiles);
    shown->setDirectory(folder.path());
    // Typing two quoted names into the name field and invoking accept picks both files, as a user
    // would.
    shown->findChild<QLineEdit*>()->setText("\"a.doc\" \"b.doc\"");
    QMetaObject::invokeMethod(shown, "accept");
  });
  dialog.ShowOpen();
  // Several picked files come back as one string: the folder, then each name, all separated by NUL
  // characters.
  std::string expected = folder.path().toStdString() + '\0' + "a.doc" + '\0' + "b.doc";
  EXPECT_EQ(dialog.file_name, expected);

  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
  });
  // A cancelled save leaves file_name empty.
  dialog.ShowSave();
  EXPECT_EQ(dialog.file_name, "");
}

TEST(QtFileDialog, FilterPairsBecomeNameFilters) {
  // Each label and pattern pair becomes one Qt name filter. "*.*" becomes "*", semicolons become
  // spaces, and a trailing "|" adds nothing. A label without a parenthesised pattern gets its
  // pattern appended.
  EXPECT_THAT(NameFiltersOf("Word Documents (*.do*)|*.do*|All Files (*.*)|*.*"),
              ElementsAre("Word Documents (*.do*)", "All Files (*)"));
  EXPECT_THAT(NameFiltersOf("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|"),
              ElementsAre("Text Files (*.txt)", "All Files (*)"));
  EXPECT_THAT(NameFiltersOf("Comma files|*.csv"), ElementsAre("Comma files (*.csv)"));
  EXPECT_THAT(NameFiltersOf("Mixed|*.txt;*.*"), ElementsAre("Mixed (*.txt *)"));
  EXPECT_THAT(NameFiltersOf("Documents (*.do*;*.pdf)|*.do*;*.pdf"),
              ElementsAre("Documents (*.do* *.pdf)"));
}

TEST(QtFileDialog, OpensInTheNearestExistingFolderOfTheRememberedName) {
  QTemporaryDir root;
  QDir(root.path()).mkpath("kept");
  // The search walks up from the name's folder. "kept" exists and is returned. Neither
  // "gone/deeper" nor "gone" exists, so the root is returned. When nothing on the path exists, the
  // walk ends at "/".
  EXPECT_EQ(NearestExistingFolder(root.filePath("kept/out.txt")), root.filePath("kept"));
  EXPECT_EQ(NearestExistingFolder(root.filePath("gone/deeper/out.txt")), root.path());
  EXPECT_EQ(NearestExistingFolder("/no-such-folder-here/x/out.txt"), "/");

  // A save after the folder of the last save was deleted: the dialog shows that name in
  // the nearest folder still there.
  QtFileDialog dialog;
  dialog.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|";
  // The remembered name points into a folder that does not exist.
  dialog.file_name = root.filePath("gone/out.txt").toStdString();
  WhenModal([&](QWidget* modal) {
    auto* shown = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->directory().absolutePath(), root.path());
    EXPECT_EQ(shown->findChild<QLineEdit*>()->text(), "out.txt");
    shown->reject();
  });
  dialog.ShowSave();
}

}  // namespace
}  // namespace quillomar
