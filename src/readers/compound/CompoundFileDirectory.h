// SPDX-License-Identifier: GPL-3.0-or-later
// The shape of an OLE2 compound file's directory, measured from its raw sectors without
// recursion, so that a hostile directory is refused before libgsf, which walks it
// recursively and sorts each storage's children by insertion, ever sees it.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillomar {

struct CompoundDirectoryShape {
  std::size_t entries = 0;             // entries reachable from the root entry
  std::size_t depth = 0;               // longest chain of sibling and child links from the root
  bool word_document_at_root = false;  // a "WordDocument" entry directly under the root
};

// Measures the directory of the compound file in `bytes`. A damaged header or sector chain
// ends the measure early: what could be read is measured, the rest is left to libgsf.
CompoundDirectoryShape MeasureCompoundDirectory(std::string_view bytes);

}  // namespace quillomar
