// SPDX-License-Identifier: GPL-3.0-or-later
// The one file dialog the window shares between "Add Word File(s)" and the two saves.
// Like a common dialog control it keeps its file name, title and filter from one use
// to the next.
#pragma once

#include <string>

namespace quillomar {

class FileDialog {
 public:
  // The error number with which an open dialog says its buffer for names overflowed.
  static constexpr long kBufferTooSmall = 20476;
  // Lets the user choose several files in the open dialog.
  static constexpr int kAllowMultiSelect = 512;

  virtual ~FileDialog() = default;

  // The open dialog. One chosen file comes back in file_name as its full path; several
  // come back as the folder followed by the names, all separated by NUL characters.
  // Cancelling leaves file_name empty. An overflow of the names throws
  // quillomar::Failure with number kBufferTooSmall.
  virtual void ShowOpen() = 0;
  // The save dialog: file_name is the path as chosen or typed, or empty on cancel. It
  // asks no overwrite question.
  virtual void ShowSave() = 0;

  std::string file_name;
  std::string dialog_title;
  // Description and pattern pairs, every part separated by "|"; the first pair is preselected.
  std::string filter;
  int flags = 0;
};

}  // namespace quillomar
