// SPDX-License-Identifier: GPL-3.0-or-later
// A reader tells whoever waits for a long document how far through its pages it is:
// recognising a scanned page takes seconds, and a document may have hundreds.
#pragma once

#include <cstddef>

namespace quillomar {

class PageWatch {
 public:
  virtual ~PageWatch() = default;
  // Page `page` (1-based) of the document's `pages` has been recognised, or given up.
  virtual void PageDone(std::size_t page, std::size_t pages) = 0;
};

}  // namespace quillomar
