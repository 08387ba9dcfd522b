// SPDX-License-Identifier: GPL-3.0-or-later
// The modal message box. Styles and answers keep the classic numbers: only the answer
// Yes (6) is ever tested. Line breaks in the text may be CR, LF or CR LF.
#pragma once

#include <string>

namespace quillomar {

enum MessageStyle : int {
  kOkOnly = 0,
  kYesNo = 4,
  kExclamation = 48,  // OK button and the warning icon
};

// kAnswerCancel: the box was dismissed by Esc or its close button.
enum MessageAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual int Show(const std::string& text, int style, const std::string& title) = 0;
  // The same box with a check box captioned `check_box` under the text, unticked at first;
  // `checked` gets its state as the box closed. Esc or the close button answers
  // kAnswerCancel, so that the caller can tell them from the box's own buttons.
  virtual int ShowWithCheckBox(const std::string& text, int style, const std::string& title,
                               const std::string& check_box, bool& checked) {
    static_cast<void>(check_box);
    checked = false;
    return Show(text, style, title);
  }
};

}  // namespace quillomar
