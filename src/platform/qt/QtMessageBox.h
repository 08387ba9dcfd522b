// SPDX-License-Identifier: GPL-3.0-or-later
// The message box on Qt's QMessageBox.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/MessageBox.h"

namespace quillomar {

class QtMessageBox : public MessageBox {
 public:
  explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
  // Takes effect from the next box shown.
  void SetParent(QWidget* parent) { parent_ = parent; }
  int Show(const std::string& text, int style, const std::string& title) override;
  int ShowWithCheckBox(const std::string& text, int style, const std::string& title,
                       const std::string& check_box, bool& checked) override;

 private:
  // QPointer becomes null when the parent widget is destroyed, so later boxes open without a
  // parent instead of a dangling one.
  QPointer<QWidget> parent_;
};

}  // namespace quillomar
