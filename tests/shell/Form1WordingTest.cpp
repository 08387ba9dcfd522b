// SPDX-License-Identifier: GPL-3.0-or-later
// How the window words its counts: one file, not "1 files"; thousands grouped as the
// locale groups them; a folder scan's status with the list's new total.
#include <QLocale>
#include <QStatusBar>

#include "Form1Fixture.h"

namespace quillomar::testing {
namespace {

TEST_F(Form1Test, CountsAreGroupedAsTheLocaleGroupsThemAndOneIsSingular) {
  const QLocale before;
  const std::string one = Write("one/a.txt", "x");
  for (auto [locale, thousands] :
       {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("1,201")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("1.201")}}) {
    QLocale::setDefault(locale);
    box.shown.clear();
    Start();
    auto status = [&] { return form->statusBar()->currentMessage(); };
    input.answer = "txt";
    browser.answer = documents + "/one";
    Click("PushButton4");
    EXPECT_EQ(status(), "Folder scan: 1 file added, 1 document listed");
    // The same document 1,200 times more, picked at once.
    std::string picked = documents + "/one";
    for (int i = 0; i < 1200; ++i) picked += std::string(1, '\0') + "a.txt";
    dialog.answers = {picked};
    Click("PushButton1");
    EXPECT_EQ(status(), thousands + " documents listed, 0 numbers in the results");
    form->AddPaths({documents + "/one"});  // a folder dropped
    EXPECT_EQ(status(),
              QStringLiteral("1 file added from %1, %2 documents listed")
                  .arg(QString::fromStdString(documents + "/one"), locale.toString(1202)));
    Click("PushButton7");
    EXPECT_EQ(status(),
              QStringLiteral("%1 of %1 read: 0 numbers found").arg(locale.toString(1202)));
    EXPECT_EQ(List("ListView1")->accessibleName(),
              QStringLiteral("Documents, %1 documents").arg(locale.toString(1202)));
  }
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace quillomar::testing
