// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line text prompt. The answer is the typed text, or empty when cancelled.
#pragma once

#include <string>

namespace quillomar {

class InputBox {
 public:
  virtual ~InputBox() = default;
  virtual std::string Ask(const std::string& prompt, const std::string& title,
                          const std::string& initial_text) = 0;
};

}  // namespace quillomar
