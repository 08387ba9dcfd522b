// SPDX-License-Identifier: GPL-3.0-or-later
// "took longer than N s": the words of a document that ran out of time, whether its
// reader or the finding of its numbers took it.
#pragma once

#include <chrono>
#include <string>

namespace quillomar {

inline std::string TookTooLong(std::chrono::milliseconds time) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time).count();
  return "took longer than " + std::to_string(seconds) + " s";
}

}  // namespace quillomar
