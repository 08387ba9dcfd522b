// SPDX-License-Identifier: GPL-3.0-or-later
// What a document reader returns: the document's main text (UTF-8, paragraphs ended
// by CR) or a one-line reason why it could not be read.
#pragma once

#include <string>

namespace quillomar {

struct ReadResult {
  std::string text;
  std::string failure;  // empty when the text was read

  bool ok() const { return failure.empty(); }
  static ReadResult Text(std::string text) { return {std::move(text), {}}; }
  static ReadResult Failure(std::string reason) { return {{}, std::move(reason)}; }
};

}  // namespace quillomar
