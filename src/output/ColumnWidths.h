// SPDX-License-Identifier: GPL-3.0-or-later
// The width of each column of a list in characters, shared by the aligned file and the
// clipboard text.
#pragma once

#include <vector>

#include "base/YieldHook.h"
#include "output/ListModel.h"

namespace quillomar {

// The widest cell of each column over every row, checked or not, and over the header
// texts too when `count_headers`. Yields once per cell.
std::vector<std::size_t> MeasureColumnWidths(const ListModel& list, bool count_headers,
                                             const YieldHook& yield);

}  // namespace quillomar
