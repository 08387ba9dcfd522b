// SPDX-License-Identifier: GPL-3.0-or-later
// The user guide (docs/manual.md) names every control of the window by the label a user
// sees: each button and tick, the frame, the search box, every column header the lists
// can show, the caption of the unreadable documents and the context menu's commands.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <set>

#include "Form1Fixture.h"

namespace quillomar::testing {
namespace {

// A label as the guide writes it: no mnemonic ampersand, no count or codes after it
// ("Could not be read (2)", "Several countries (AT, CH)"), no padding.
QString AsWritten(QString label) {
  label.remove(QLatin1Char('&'));
  label.remove(QRegularExpression(QStringLiteral(" \\([^)]*\\)$")));
  return label.trimmed();
}

TEST_F(Form1Test, TheUserGuideNamesEveryControlByItsLabel) {
  const std::string guide = Read(QUILLOMAR_MANUAL);
  ASSERT_FALSE(guide.empty()) << QUILLOMAR_MANUAL;
  Start();
  // Phone mode with both columns, another country ticked, and a document that cannot be
  // read: every column header and caption shows.
  form->findChild<QRadioButton*>("MatchPhone")->click();
  for (const char* tick : {"ShowContext", "ShowNumberType", "ShowDocuments"})
    form->findChild<QAbstractButton*>(tick)->click();
  form->AddPaths({documents + "/not-there.docx"});

  std::set<QString> labels;
  for (auto* button : form->findChildren<QAbstractButton*>()) labels.insert(button->text());
  for (auto* frame : form->findChildren<QGroupBox*>()) labels.insert(frame->title());
  for (auto* label : form->findChildren<QLabel*>()) labels.insert(label->text());
  for (auto* box : form->findChildren<QLineEdit*>()) labels.insert(box->placeholderText());
  for (auto* list : form->findChildren<ListView*>()) {
    for (int column = 1; column <= list->ColumnCount(); ++column)
      labels.insert(list->ColumnText(column));
    for (QAction* action : list->actions()) labels.insert(action->text());
  }
  std::set<QString> written;
  for (const QString& label : labels)
    if (QString text = AsWritten(label); !text.isEmpty()) written.insert(text);
  // The ten buttons, Stop, Several countries, the five ticks, the two choices, the frame.
  ASSERT_GE(written.size(), 20u);
  for (const QString& label : {QStringLiteral("Could not be read"), QStringLiteral("Context"),
                               QStringLiteral("Type"), QStringLiteral("Reason")})
    EXPECT_TRUE(written.count(label)) << "the window shows no \"" << label.toStdString() << '"';

  for (const QString& label : written)
    if (guide.find(label.toStdString()) == std::string::npos)
      ADD_FAILURE() << "docs/manual.md does not name the window control \"" << label.toStdString()
                    << '"';
}

}  // namespace
}  // namespace quillomar::testing
