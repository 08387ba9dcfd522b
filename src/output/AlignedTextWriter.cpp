// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/AlignedTextWriter.h"

#include <memory>
#include <vector>

#include "output/ColumnWidths.h"
#include "output/ReplacingFile.h"
#include "output/TextWidth.h"

namespace quillomar {
namespace {

void Yield(const YieldHook& yield) {
  if (yield) yield();
}

// Pads by CharacterCount, not bytes, so cells with multi-byte characters line up; a cell already
// as long as its width gets no padding. Every cell, the last one too, is closed by a TAB.
void AppendPaddedCell(std::string& line, std::string_view text, std::size_t width) {
  line.append(text);
  std::size_t length = CharacterCount(text);
  if (length < width) line.append(width - length, ' ');
  line += '\t';
}

void WriteLine(std::ostream& out, const std::string& line) {
  out << line << "\r\n";
  // A failed stream throws, so a short write cannot pass silently; in the guarded save it becomes
  // a report.
  if (!out) throw Failure("Could not write the line");
}

void WriteHeader(const ListModel& list, const std::vector<std::size_t>& widths, std::ostream& out,
                 const YieldHook& yield) {
  std::string line;
  for (std::size_t c = 0; c < widths.size(); ++c) {
    Yield(yield);
    AppendPaddedCell(line, list.column_headers[c], widths[c]);
  }
  WriteLine(out, line);
}

void WriteRows(const ListModel& list, const std::vector<std::size_t>& widths, std::ostream& out,
               const YieldHook& yield) {
  std::string line;
  for (std::size_t r = 0; r < list.RowCount(); ++r) {
    Yield(yield);
    if (!list.rows[r].checked) continue;
    // The line is reused for each row to keep its capacity; unchecked rows are skipped, but each
    // one still yields.
    line.clear();
    for (std::size_t c = 0; c < widths.size(); ++c) {
      Yield(yield);
      AppendPaddedCell(line, list.Cell(r, c), widths[c]);
    }
    WriteLine(out, line);
  }
}

}  // namespace

// Not guarded: a Failure thrown by WriteLine reaches the caller.
void WriteListviewProperlySpaced(const ListModel& list, std::ostream& out, const YieldHook& yield) {
  std::vector<std::size_t> widths = MeasureColumnWidths(list, true, yield);
  WriteHeader(list, widths, out, yield);
  WriteRows(list, widths, out, yield);
}

bool SaveListviewProperlySpaced(const ListModel& list, const std::string& file_name,
                                ErrorReport& report, const YieldHook& yield) {
  Guard guard(report, kSaveListLocation);
  std::vector<std::size_t> widths;
  std::unique_ptr<ReplacingFile> file;
  // Widths are measured before the file is opened. Each step has its own checkpoint, 100 to 108,
  // so the report shows which step failed.
  if (!guard.Step(100, [&] { widths = MeasureColumnWidths(list, true, yield); })) return false;
  // Without an open file there is nothing further to attempt: one report, then stop.
  if (!guard.Step(102, [&] { file = std::make_unique<ReplacingFile>(file_name); })) return false;
  if (!guard.Step(104, [&] {
        file->Write([&](std::ostream& out) { WriteHeader(list, widths, out, yield); });
      }))
    return false;
  if (!guard.Step(106, [&] {
        file->Write([&](std::ostream& out) { WriteRows(list, widths, out, yield); });
      }))
    return false;
  // Commit is reached only when both the header and the rows were written.
  return guard.Step(108, [&] { file->Commit(); });
}

}  // namespace quillomar
