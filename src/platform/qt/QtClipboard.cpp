// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quillomar {

// A null application clipboard counts as failure, as it does in SetText.
bool QtClipboard::Clear() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  clipboard->clear();
  return true;
}

bool QtClipboard::SetText(const std::string& utf8_text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  clipboard->setText(QString::fromStdString(utf8_text));
  // Reads the text back: false when the clipboard does not now hold exactly these characters,
  // which lets callers retry.
  return clipboard->text() == QString::fromStdString(utf8_text);
}

}  // namespace quillomar
