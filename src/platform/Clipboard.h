// SPDX-License-Identifier: GPL-3.0-or-later
// The system clipboard as the outputs use it: empty it, put plain text on it. Each call
// answers whether it succeeded, so that callers can retry while another program holds
// the clipboard open.
#pragma once

#include <string>

namespace quillomar {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual bool Clear() = 0;
  virtual bool SetText(const std::string& utf8_text) = 0;
};

}  // namespace quillomar
