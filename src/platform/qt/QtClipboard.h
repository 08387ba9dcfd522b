// SPDX-License-Identifier: GPL-3.0-or-later
// The system clipboard through QClipboard.
#pragma once

#include "platform/Clipboard.h"

namespace quillomar {

class QtClipboard : public Clipboard {
 public:
  bool Clear() override;
  bool SetText(const std::string& utf8_text) override;
};

}  // namespace quillomar
