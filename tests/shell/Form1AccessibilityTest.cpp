// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader finds it: every control that takes the keyboard has a
// name and a description, the lists name their counts, and the status bar says the status.
#include <QAccessible>
#include <QStatusBar>

#include "Form1Fixture.h"

namespace quillomar::testing {
namespace {

TEST_F(Form1Test, EveryInteractiveControlHasAnAccessibleNameAndDescription) {
  Start();
  int walked = 0;
  for (QWidget* widget : form->findChildren<QWidget*>()) {
    // What Tab reaches in the window itself (a combo box's popup is a window of its own).
    if (widget->window() != form.get() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
    ++walked;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(face, nullptr);
    const std::string what =
        std::string(widget->metaObject()->className()) + " " + widget->objectName().toStdString();
    EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << what << " has no name";
    EXPECT_FALSE(face->text(QAccessible::Description).isEmpty()) << what << " has no description";
  }
  // Eleven buttons and several countries, six ticks, two choices, eleven lengths, the
  // country and three lists.
  EXPECT_EQ(walked, 12 + 6 + 2 + 11 + 1 + 3);
}

TEST_F(Form1Test, ListsNameTheirCountsAndTheStatusBarDescribesTheStatus) {
  Start();
  ListView* documents_list = List("ListView1");
  EXPECT_EQ(documents_list->accessibleName(), "Documents, 0 documents");
  dialog.answers = {Write("a.txt", "555-123-4567")};
  Click("PushButton1");
  EXPECT_EQ(documents_list->accessibleName(), "Documents, 1 document");
  Click("PushButton7");
  EXPECT_EQ(List("ListView2")->accessibleName(), "Results, 1 number");
  // The status line is the status bar's description: setting it is what tells a screen
  // reader of the change (an accessibility event, where a reader listens).
  EXPECT_EQ(form->statusBar()->accessibleName(), "Status");
  EXPECT_EQ(form->statusBar()->accessibleDescription(), "1 of 1 read: 1 number found");
  Click("PushButton9");
  EXPECT_EQ(List("ListView2")->accessibleName(), "Results, 0 numbers");
  EXPECT_EQ(form->statusBar()->accessibleDescription(), form->statusBar()->currentMessage());
}

}  // namespace
}  // namespace quillomar::testing
