// SPDX-License-Identifier: GPL-3.0-or-later
// The text prompt on Qt's QInputDialog.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/InputBox.h"

namespace quillomar {

class QtInputBox : public InputBox {
 public:
  explicit QtInputBox(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::string Ask(const std::string& prompt, const std::string& title,
                  const std::string& initial_text) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace quillomar
