// SPDX-License-Identifier: GPL-3.0-or-later
// The comma-delimited file. Two or more columns: a header line (every header followed by
// a comma) and the rows' cells joined by commas. One column: the cells one per line,
// every line but the last ending with a comma. A field holding a comma, a quote or a line
// break is quoted (RFC 4180); every line ends with CR LF.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "base/ErrorReport.h"
#include "base/YieldHook.h"
#include "output/ListModel.h"

namespace quillomar {

// Asked before an existing file is replaced: gets the full prompt ("Are you sure you wish
// to overwrite NAME ?") and answers true for Yes.
using ConfirmOverwrite = std::function<bool(const std::string& prompt)>;

inline constexpr std::string_view kSaveCommaLocation =
    "in Brindlecast2021/08/31.SaveComma.SaveListviewAsCommaDelimToFile ";

// "Are you sure you wish to overwrite " + file_name + " ?"
std::string OverwritePrompt(const std::string& file_name);

// Writes the comma-delimited layout of `list` (all rows, checked or not) to `out`.
void WriteListviewAsCommaDelim(const ListModel& list, std::ostream& out,
                               const YieldHook& yield = {});

// Asks `confirm` when `file_name` exists (no answer: nothing is touched), then writes the
// file. Guarded like SaveListviewProperlySpaced: failures are reported with this
// writer's location, a file that cannot be created is reported once, and the target is
// replaced only by a complete file. Returns true when the file was written.
bool SaveListviewAsCommaDelimToFile(const ListModel& list, const std::string& file_name,
                                    ErrorReport& report, const ConfirmOverwrite& confirm,
                                    const YieldHook& yield = {});

}  // namespace quillomar
