// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/FormulaCells.h"

namespace quillomar {

bool StartsLikeFormula(std::string_view cell) {
  // The test looks only at the first byte: "-5" and "@x" match; "a=b" and "" do not.
  return !cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos;
}

bool IsDocumentColumn(const ListModel& list, std::size_t column) {
  return column < list.ColumnCount() && (list.column_headers[column] == kDocumentColumn ||
                                         list.column_headers[column] == kContextColumn);
}

const std::string& SpreadsheetSafeCell(const ListModel& list, std::size_t row, std::size_t column,
                                       std::string& held) {
  const std::string& cell = list.Cell(row, column);
  // A cell gets the apostrophe only when both hold: "=SUM(A1)" in a Document column becomes
  // "'=SUM(A1)", but "-5" in a Results column stays as it is.
  if (!StartsLikeFormula(cell) || !IsDocumentColumn(list, column)) return cell;
  // held is overwritten on each call, so the returned text lasts until held is reused.
  held.assign(1, '\'');
  held += cell;
  return held;
}

}  // namespace quillomar
