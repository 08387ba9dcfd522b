// SPDX-License-Identifier: GPL-3.0-or-later
// A quick look at how deeply a page nests its elements, before it is parsed.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillomar {

// The HTML parser checks the stack of open elements for each new element, so a page that
// keeps thousands of elements open costs time growing with the square of its size. This
// estimates that cost from the tags alone (elements that close themselves, such as p, li
// and td, do not nest) so such a page can be refused before parsing.
std::size_t EstimatedNestingWork(std::string_view page);

}  // namespace quillomar
