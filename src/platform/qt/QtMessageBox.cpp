// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtMessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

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
  int answer = box.exec();
  if (!yes_no) return kAnswerOk;
  return answer == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
}

}  // namespace quillomar
