// SPDX-License-Identifier: GPL-3.0-or-later
// The window without a mouse: an Alt mnemonic for every button and tick, Tab in layout
// order, Ctrl+C in the results, and Alt+Up/Down to reorder the documents.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QStatusBar>
#include <QTest>
#include <map>

#include "Form1Fixture.h"

namespace quillomar::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST_F(Form1Test, EveryButtonAndTickHasAnAltMnemonicOfItsOwn) {
  Start();
  std::map<int, QString> owners;  // the mnemonic's key, the control that has it
  auto claim = [&](const QString& control, const QString& caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty()) {
      ADD_FAILURE() << control.toStdString() << " has no mnemonic in " << caption.toStdString();
      return;
    }
    const auto [owner, fresh] = owners.emplace(key[0].toCombined(), control);
    EXPECT_TRUE(fresh) << control.toStdString() << " and " << owner->second.toStdString()
                       << " share " << key.toString().toStdString();
  };
  int buttons = 0;
  for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
    if (button->objectName().isEmpty()) continue;  // none of the window's own
    ++buttons;
    // Ten digits for eleven lengths: "15" is reached by the frame's mnemonic and Tab.
    if (button->objectName() == "Check1_10") continue;
    claim(button->objectName(), button->text());
  }
  claim("Frame1", form->findChild<QGroupBox*>("Frame1")->title());
  // Eleven buttons with Stop, several countries, six ticks, two choices, eleven lengths.
  EXPECT_EQ(buttons, 11 + 1 + 6 + 2 + 11);
  EXPECT_EQ(owners.size(), std::size_t(buttons));  // 15 left out, the frame added
}

TEST_F(Form1Test, AltMnemonicPressesItsButton) {
  Start();
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  List("ListView2")->Add("555-0100");
  // A mnemonic clicks as the pointer would, a moment after the key.
  QTest::keyClick(form.get(), Qt::Key_R, Qt::AltModifier);  // Clear &Results
  EXPECT_TRUE(QTest::qWaitFor([&] { return List("ListView2")->Count() == 0; }, 5000));
  QTest::keyClick(form.get(), Qt::Key_7, Qt::AltModifier);  // &7 ticks seven digits
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return form->PhoneLengths().GetTickState(2) == kTicked; }, 5000));
}

TEST_F(Form1Test, TabGoesThroughTheControlsInTheirLayoutOrder) {
  Start();
  std::vector<std::string> order;
  QWidget* first = List("ListView1");
  QWidget* widget = first;
  do {
    if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty() &&
        widget->window() == form.get())
      order.push_back(widget->objectName().toStdString());
    widget = widget->nextInFocusChain();
  } while (widget != first);
  std::vector<std::string> expected = {"ListView1", "PushButton1", "PushButton4", "PushButton3",
                                       "PushButton8"};
  for (int i = 0; i < PhoneLengthOptions::kCount; ++i)
    expected.push_back("Check1_" + std::to_string(i));
  for (const char* name :
       {"MatchDigits", "MatchPhone", "Country", "MoreCountries", "EveryPart", "ShowContext",
        "ShowNumberType", "ReadScannedPages", "PushButton7", "ListView2", "UnreadableList",
        "ShowDocuments", "UnreadableMessages", "PushButton6", "PushButton2", "PushButton10",
        "PushButton5", "PushButton9", "StopButton"})
    expected.push_back(name);
  EXPECT_THAT(order, ElementsAreArray(expected));
}

TEST_F(Form1Test, CtrlCInTheResultsCopiesTheSelectedRowsAsTheClipboardCommandDoes) {
  Start();
  form->findChild<QCheckBox*>("ShowDocuments")->click();
  ListView* results = List("ListView2");
  results->Add("555-0100", {"a.doc"});
  results->Add("(555) 555-0199", {"b.doc"});
  results->Add("555-0123", {"report2.doc"});
  QTest::keyClick(results, Qt::Key_C, Qt::ControlModifier);  // nothing selected: nothing
  EXPECT_EQ(clipboard.text, "untouched");
  results->SelectIndexes({1, 3});
  QTest::keyClick(results, Qt::Key_C, Qt::ControlModifier);
  // Padded to the whole list's widths, as in the copy of every row.
  EXPECT_EQ(clipboard.text, "555-0100      \ta.doc\r\n555-0123      \treport2.doc\r\n");
  EXPECT_EQ(form->statusBar()->currentMessage(), "Copied 2 rows to the clipboard");
  EXPECT_TRUE(box.shown.empty());  // no box for a key
}

TEST_F(Form1Test, AltUpAndDownMoveTheSelectedDocumentsAndStopAtTheEnds) {
  Start();
  ListView* list = List("ListView1");
  for (const char* path : {"/d/1", "/d/2", "/d/3", "/d/4", "/d/5"}) list->Add(path);
  list->SelectIndexes({2, 4});
  struct Step {
    Qt::Key key;
    std::vector<std::string> order;
    std::vector<int> selected;
  } steps[] = {
      {Qt::Key_Up, {"/d/2", "/d/1", "/d/4", "/d/3", "/d/5"}, {1, 3}},
      {Qt::Key_Up, {"/d/2", "/d/1", "/d/4", "/d/3", "/d/5"}, {1, 3}},  // at the top
      {Qt::Key_Down, {"/d/1", "/d/2", "/d/3", "/d/4", "/d/5"}, {2, 4}},
      {Qt::Key_Down, {"/d/1", "/d/3", "/d/2", "/d/5", "/d/4"}, {3, 5}},
      {Qt::Key_Down, {"/d/1", "/d/3", "/d/2", "/d/5", "/d/4"}, {3, 5}},  // at the bottom
  };
  for (const Step& step : steps) {
    QTest::keyClick(list, step.key, Qt::AltModifier);
    EXPECT_THAT(list->Texts(), ElementsAreArray(step.order));
    EXPECT_THAT(list->SelectedIndexes(), ElementsAreArray(step.selected));
  }
  // Up and Down alone still move the current entry, not the documents.
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_THAT(list->Texts(), ElementsAre("/d/1", "/d/3", "/d/2", "/d/5", "/d/4"));
}

}  // namespace
}  // namespace quillomar::testing
