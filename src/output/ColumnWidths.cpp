// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ColumnWidths.h"

#include <algorithm>

#include "output/TextWidth.h"

namespace quillomar {

std::vector<std::size_t> MeasureColumnWidths(const ListModel& list, bool count_headers,
                                             const YieldHook& yield) {
  std::vector<std::size_t> widths;
  for (std::size_t c = 0; c < list.ColumnCount(); ++c) {
    // Starting from the header's length lets it set the width: header "Results" (7) over cells
    // "12" and "12345" gives 7, but 5 without count_headers.
    std::size_t width = count_headers ? CharacterCount(list.column_headers[c]) : 0;
    for (std::size_t r = 0; r < list.RowCount(); ++r) {
      if (yield) yield();
      // Cell() reads a missing sub-item as empty, so a short row adds 0.
      width = std::max(width, CharacterCount(list.Cell(r, c)));
    }
    widths.push_back(width);
  }
  return widths;
}

}  // namespace quillomar
