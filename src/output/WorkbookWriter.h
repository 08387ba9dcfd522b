// SPDX-License-Identifier: GPL-3.0-or-later
// The Excel workbook of a list: one sheet, a bold header row, every cell a text cell
// exactly as listed (so "+1-312-555-0172" stays text and "07700900461" keeps its zero),
// columns as wide as their longest text.
#pragma once

#include <string>
#include <string_view>

#include "base/ErrorReport.h"
#include "base/YieldHook.h"
#include "output/ListModel.h"

namespace quillomar {

inline constexpr std::string_view kSaveWorkbookLocation =
    "in Brindlecast2021/08/31.SaveWorkbook.SaveListviewAsWorkbook ";

// Writes the workbook of `list` (header row, then the checked rows) to `path`, which is
// created or replaced. Throws quillomar::Failure when it cannot be written or when the
// rows do not fit in one sheet; the failure names `shown_name` (the file the user chose,
// when `path` is a temporary file beside it), or else `path`. What libxlsxwriter prints
// meanwhile never reaches standard error.
void WriteListviewAsWorkbook(const ListModel& list, const std::string& path,
                             const YieldHook& yield = {}, const std::string& shown_name = {});

// Writes `file_name` (replacing it without a question: asking is the caller's business)
// through a temporary file beside it, so an existing file is replaced only by a complete
// workbook. Guarded like the other saves: failures are reported to `report` with this
// writer's location and never reach the caller. Returns true when the file was written.
bool SaveListviewAsWorkbook(const ListModel& list, const std::string& file_name,
                            ErrorReport& report, const YieldHook& yield = {});

}  // namespace quillomar
