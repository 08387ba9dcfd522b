// SPDX-License-Identifier: GPL-3.0-or-later
// Which parts of a document a reader returns.
#pragma once

namespace quillomar {

enum class DocumentParts {
  // The main text only: what the document's body holds, in reading order.
  kMain,
  // The main text, then the parts outside it: headers and footers, footnotes and
  // endnotes, comments, and text boxes. Each part ends with a paragraph mark, so no
  // number runs from one part into the next.
  kAll,
};

}  // namespace quillomar
