// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/CommaDelimitedWriter.h"

#include <memory>

#include "doclist/PathHelpers.h"
#include "output/FormulaCells.h"
#include "output/ReplacingFile.h"

namespace quillomar {
namespace {

void WriteLine(std::ostream& out, const std::string& line) {
  out << line << "\r\n";
  if (!out) throw Failure("Could not write the line");
}

// A field holding a comma, a quote or a line break is quoted, its quotes doubled
// (RFC 4180), so a reader sees the same fields; any other field is written as it is.
void AppendField(std::string& line, const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// Only a list of two or more columns has a header line; it ends with a comma.
void WriteHeader(const ListModel& list, std::ostream& out) {
  if (list.ColumnCount() <= 1) return;
  std::string line;
  for (const std::string& header : list.column_headers) {
    AppendField(line, header);
    line += ',';
  }
  WriteLine(out, line);
}

void WriteRows(const ListModel& list, std::ostream& out, const YieldHook& yield) {
  const std::size_t columns = list.ColumnCount();
  std::string line, held;
  for (std::size_t r = 0; r < list.RowCount(); ++r) {
    if (yield) yield();
    line.clear();
    for (std::size_t c = 0; c < columns; ++c) {
      AppendField(line, SpreadsheetSafeCell(list, r, c, held));
      if (c + 1 != columns) line += ',';
    }
    // One column: the whole file is one comma-separated list, a cell per line.
    if (columns <= 1 && r + 1 != list.RowCount()) line += ',';
    WriteLine(out, line);
  }
}

}  // namespace

std::string OverwritePrompt(const std::string& file_name) {
  return "Are you sure you wish to overwrite " + file_name + " ?";
}

void WriteListviewAsCommaDelim(const ListModel& list, std::ostream& out, const YieldHook& yield) {
  WriteHeader(list, out);
  WriteRows(list, out, yield);
}

bool SaveListviewAsCommaDelimToFile(const ListModel& list, const std::string& file_name,
                                    ErrorReport& report, const ConfirmOverwrite& confirm,
                                    const YieldHook& yield) {
  Guard guard(report, kSaveCommaLocation);
  bool replace = true;
  std::unique_ptr<ReplacingFile> file;
  guard.Step(100, [&] {
    if (IsFilePresent(file_name)) replace = confirm && confirm(OverwritePrompt(file_name));
  });
  if (!replace) return false;
  // Without an open file there is nothing further to attempt: one report, then stop.
  if (!guard.Step(102, [&] { file = std::make_unique<ReplacingFile>(file_name); })) return false;
  if (!guard.Step(104, [&] { file->Write([&](std::ostream& out) { WriteHeader(list, out); }); }))
    return false;
  if (!guard.Step(106,
                  [&] { file->Write([&](std::ostream& out) { WriteRows(list, out, yield); }); }))
    return false;
  return guard.Step(108, [&] { file->Commit(); });
}

}  // namespace quillomar
