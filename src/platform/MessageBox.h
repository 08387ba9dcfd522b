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

enum MessageAnswer : int { kAnswerOk = 1, kAnswerYes = 6, kAnswerNo = 7 };

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual int Show(const std::string& text, int style, const std::string& title) = 0;
};

}  // namespace quillomar
