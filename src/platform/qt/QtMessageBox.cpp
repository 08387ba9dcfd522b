// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/qt/DisplayText.h"

namespace quillomar {
namespace {

// A message box that tells Esc and its close button from a click on its own buttons.
class EscapeAwareBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool escaped = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) escaped = true;
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (clickedButton() == nullptr) escaped = true;
    QMessageBox::closeEvent(event);
  }
};

// Room the title bar takes beside its title: the icon and the window manager's buttons.
constexpr int kTitleBarExtra = 160;

// A box as narrow as "Done." would cut its title: the box is made wide enough for it.
void FitTitle(QMessageBox& box) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);  // title bars often are; the wider guess
  const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarExtra;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int QtMessageBox::ShowWithCheckBox(const std::string& text, int style, const std::string& title,
                                   const std::string& check_box, bool& checked) {
  const bool yes_no = (style & 0xF) == kYesNo;
  const bool warning = (style & 0x70) == kExclamation;
  EscapeAwareBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, ToDisplayText(title),
                     ToDisplayText(text),
                     yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent_);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  auto* tick = new QCheckBox(ToDisplayText(check_box));
  tick->setObjectName(QStringLiteral("DoNotShowAgain"));
  box.setCheckBox(tick);
  FitTitle(box);
  const int answer = box.exec();
  checked = tick->isChecked();
  if (box.escaped) return kAnswerCancel;
  if (!yes_no) return kAnswerOk;
  return answer == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
}

int QtMessageBox::Show(const std::string& text, int style, const std::string& title) {
  const bool yes_no = (style & 0xF) == kYesNo;
  const bool warning = (style & 0x70) == kExclamation;
  QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, ToDisplayText(title),
                  ToDisplayText(text),
                  yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent_);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  FitTitle(box);
  int answer = box.exec();
  if (!yes_no) return kAnswerOk;
  return answer == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
}

}  // namespace quillomar
