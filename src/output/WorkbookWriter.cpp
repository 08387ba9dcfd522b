// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/WorkbookWriter.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>

#include "output/ColumnWidths.h"
#include "output/ReplacingFile.h"
#include "output/StandardErrorCapture.h"

namespace quillomar {
namespace {

constexpr double kWidestColumn = 255;  // Excel's limit, in characters
constexpr std::size_t kLongestCell = 32767;

// The text as the workbook's XML can carry it: malformed UTF-8 and NULs become U+FFFD
// (the library takes C strings and writes the bytes as they are). A cell longer than
// Excel allows is refused rather than cut: the save says so and writes nothing.
std::string CellText(std::string_view text) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size());
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size() && characters < kLongestCell; ++characters) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    bool valid = length != 0 && lead != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (valid && length >= 3) {  // no overlong forms, surrogates or values past U+10FFFF
      const auto second = static_cast<unsigned char>(text[i + 1]);
      valid = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0) &&
              !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
    }
    if (!valid) {
      out += kReplacement;
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  if (out.size() < text.size() && characters == kLongestCell)
    throw Failure(
        "A result is longer than a workbook cell can hold (32,767 characters); "
        "the text and comma-delimited files keep it whole");
  return out;
}

struct WorkbookCloser {
  void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// The system's reason in what the library printed ("... System error = No space left on
// device"), else the library's own description of `error`.
std::string Reason(lxw_error error, const StandardErrorCapture& library_said) {
  static constexpr std::string_view kSystemError = "System error = ";
  const std::string said = library_said.Text();
  const std::size_t at = said.find(kSystemError);
  if (at == std::string::npos) return lxw_strerror(error);
  const std::size_t from = at + kSystemError.size();
  std::string reason = said.substr(from, said.find_first_of("\r\n", from) - from);
  while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
  return reason.empty() ? std::string(lxw_strerror(error)) : reason;
}

// Failures name the file the user chose, never the library's temporary files, in the
// words of the other writers: "Could not write FILE: reason".
class WorkbookChecks {
 public:
  explicit WorkbookChecks(const std::string& shown_name) : shown_name_(shown_name) {}
  void operator()(lxw_error error) const {
    if (error != LXW_NO_ERROR)
      throw Failure("Could not write " + shown_name_ + ": " + Reason(error, library_said_));
  }
  [[noreturn]] void CouldNotCreate() const {
    throw Failure("Could not create " + shown_name_ + ": " +
                  Reason(LXW_ERROR_CREATING_XLSX_FILE, library_said_));
  }

 private:
  const std::string& shown_name_;
  StandardErrorCapture library_said_;
};

std::size_t CheckedRowCount(const ListModel& list) {
  std::size_t rows = 1;  // the header
  for (const ListRow& row : list.rows) rows += row.checked ? 1 : 0;
  if (rows > LXW_ROW_MAX)
    throw Failure("Too many rows for one workbook sheet: " + std::to_string(rows - 1) +
                  " (at most " + std::to_string(LXW_ROW_MAX - 1) + ")");
  if (list.ColumnCount() > LXW_COL_MAX) throw Failure("Too many columns for one workbook sheet");
  return rows;
}

}  // namespace

void WriteListviewAsWorkbook(const ListModel& list, const std::string& path, const YieldHook& yield,
                             const std::string& shown_name) {
  CheckedRowCount(list);
  const WorkbookChecks check(shown_name.empty() ? path : shown_name);
  const std::vector<std::size_t> widths = MeasureColumnWidths(list, true, yield);
  // Rows go to disk as they are written, so a long list needs little memory.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new_opt(path.c_str(), &options));
  if (!workbook) check.CouldNotCreate();
  lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), "Results");
  lxw_format* text = workbook_add_format(workbook.get());
  lxw_format* header = workbook_add_format(workbook.get());
  if (sheet == nullptr || text == nullptr || header == nullptr) check.CouldNotCreate();
  format_set_num_format(text, "@");  // typing into a cell keeps it text too
  format_set_num_format(header, "@");
  format_set_bold(header);

  for (std::size_t c = 0; c < widths.size(); ++c) {
    const double width = std::min(kWidestColumn, static_cast<double>(widths[c]) + 2);
    const auto column = static_cast<lxw_col_t>(c);
    check(worksheet_set_column(sheet, column, column, width, text));
  }
  for (std::size_t c = 0; c < list.ColumnCount(); ++c)
    check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                 CellText(list.column_headers[c]).c_str(), header));
  lxw_row_t row = 1;
  for (std::size_t r = 0; r < list.RowCount(); ++r) {
    if (yield) yield();
    if (!list.rows[r].checked) continue;
    for (std::size_t c = 0; c < list.ColumnCount(); ++c)
      check(worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c),
                                   CellText(list.Cell(r, c)).c_str(), text));
    ++row;
  }
  check(workbook_close(workbook.release()));
}

bool SaveListviewAsWorkbook(const ListModel& list, const std::string& file_name,
                            ErrorReport& report, const YieldHook& yield) {
  Guard guard(report, kSaveWorkbookLocation);
  std::unique_ptr<ReplacingFile> file;
  if (!guard.Step(100, [&] { CheckedRowCount(list); })) return false;
  // Without an open file there is nothing further to attempt: one report, then stop.
  if (!guard.Step(102, [&] { file = std::make_unique<ReplacingFile>(file_name); })) return false;
  if (!guard.Step(104, [&] {
        file->WriteByName([&](const std::string& path) {
          WriteListviewAsWorkbook(list, path, yield, file_name);
        });
      }))
    return false;
  return guard.Step(106, [&] { file->Commit(); });
}

}  // namespace quillomar
