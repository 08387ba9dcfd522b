// SPDX-License-Identifier: GPL-3.0-or-later
// What a document reader returns: the document's main text (UTF-8, paragraphs ended
// by CR) or a one-line reason why it could not be read, and what a reader process said
// on the way (its libraries' warnings), a line each.
#pragma once

#include <string>
#include <vector>

namespace quillomar {

// The reason of every format for a document that needs a password to be opened. One that
// is only protected against editing opens without one, and is read.
inline constexpr char kEncryptedReason[] = "encrypted document (password protected)";

struct ReadResult {
  std::string text;
  std::string failure;  // empty when the text was read
  std::vector<std::string> notes;

  bool ok() const { return failure.empty(); }
  static ReadResult Text(std::string text) { return {std::move(text), {}, {}}; }
  static ReadResult Failure(std::string reason) { return {{}, std::move(reason), {}}; }
};

}  // namespace quillomar
