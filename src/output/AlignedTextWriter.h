// SPDX-License-Identifier: GPL-3.0-or-later
// The column-aligned text file: every cell padded with spaces to its column's width
// (headers included in the width) and closed by a TAB, each line ended by CR LF.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "base/ErrorReport.h"
#include "base/YieldHook.h"
#include "output/ListModel.h"

namespace quillomar {

inline constexpr std::string_view kSaveListLocation =
    "in Brindlecast2021/08/31.SaveList.SaveListviewProperlySpaced ";

// Writes the aligned layout of `list` to `out` (header line, then the checked rows).
void WriteListviewProperlySpaced(const ListModel& list, std::ostream& out,
                                 const YieldHook& yield = {});

// Writes `file_name` (replacing it without a question: asking is the caller's business).
// Guarded: every failure is reported to `report` with this writer's location and the
// checkpoint of the failing step, and never reaches the caller. The text goes to a
// temporary file beside the target, renamed over it at the end, so a failed write leaves
// an existing file as it was; a file that cannot be created is reported once.
// Returns true when the file was written.
bool SaveListviewProperlySpaced(const ListModel& list, const std::string& file_name,
                                ErrorReport& report, const YieldHook& yield = {});

}  // namespace quillomar
