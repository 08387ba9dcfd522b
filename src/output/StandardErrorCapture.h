// SPDX-License-Identifier: GPL-3.0-or-later
// Holds what is written to standard error while it lives, in memory, and gives it back.
// libxlsxwriter prints its own "[ERROR]" lines there, naming its temporary files; the
// workbook writer says what went wrong in its own words instead. The descriptor is the
// process's: only the thread writing the workbook runs library code meanwhile.
#pragma once

#include <string>

namespace quillomar {

class StandardErrorCapture {
 public:
  StandardErrorCapture();
  ~StandardErrorCapture();  // puts standard error back
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  // What was written so far.
  std::string Text() const;

 private:
  int saved_ = -1;    // the real standard error
  int capture_ = -1;  // a memory file (a full disk cannot refuse it)
};

}  // namespace quillomar
