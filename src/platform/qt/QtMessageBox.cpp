// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtMessageBox.h"

#include <QMessageBox>

#include "platform/qt/DisplayText.h"

namespace quillomar {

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
