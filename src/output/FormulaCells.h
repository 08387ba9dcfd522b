// SPDX-License-Identifier: GPL-3.0-or-later
// Cells a spreadsheet would run as formulas: a document named "=HYPERLINK(...).txt"
// must arrive as text. The comma file and the clipboard text write such a cell of the
// Document column after an apostrophe; number cells are always written as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "output/ListModel.h"

namespace quillomar {

// Whether a spreadsheet would take `cell` for a formula: it begins with =, +, -, @, TAB
// or CR.
bool StartsLikeFormula(std::string_view cell);

// Whether column `column` of `list` holds text from outside the numbers: document names
// (header "Document") or the text before each number (header "Context").
bool IsDocumentColumn(const ListModel& list, std::size_t column);

// The cell as the comma file and the clipboard write it: with a leading apostrophe when
// it is a document name or a context that starts like a formula, else as it is. `held` keeps the
// changed text.
const std::string& SpreadsheetSafeCell(const ListModel& list, std::size_t row, std::size_t column,
                                       std::string& held);

}  // namespace quillomar
