// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtInputBox.h"

#include <QInputDialog>

#include "platform/qt/DisplayText.h"

namespace quillomar {

std::string QtInputBox::Ask(const std::string& prompt, const std::string& title,
                            const std::string& initial_text) {
  bool accepted = false;
  // Only the title and prompt have their CR line breaks converted; the initial text goes in
  // unchanged.
  QString answer =
      QInputDialog::getText(parent_, ToDisplayText(title), ToDisplayText(prompt), QLineEdit::Normal,
                            QString::fromStdString(initial_text), &accepted);
  // Cancel and an accepted empty line both come back as an empty string.
  return accepted ? answer.toStdString() : std::string();
}

}  // namespace quillomar
