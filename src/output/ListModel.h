// SPDX-License-Identifier: GPL-3.0-or-later
// The list the outputs read and the window's lists present: column headers in order,
// rows in list order, each row with its text, its sub-items and its checked flag.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace quillomar {

struct ListRow {
  std::string text;                    // the cell of the first column
  std::vector<std::string> sub_items;  // the cells of columns 2, 3...; missing ones read as ""
  bool checked = true;                 // results rows are always checked
  // The row's document as an index into ListModel::documents: a cell after the
  // sub-items, kept once per document rather than once per row.
  std::size_t document = kNoDocument;

  static constexpr std::size_t kNoDocument = std::numeric_limits<std::size_t>::max();
};

// The header of the column of each row's document, when the list shows it.
inline constexpr char kDocumentColumn[] = "Document";
// Phone mode's column of the text before each number (its header, from the finder).
inline constexpr char kContextColumn[] = "Context";

struct ListModel {
  std::vector<std::string> column_headers;
  std::vector<ListRow> rows;
  std::vector<std::string> documents;  // the cells ListRow::document refers to

  std::size_t ColumnCount() const { return column_headers.size(); }
  std::size_t RowCount() const { return rows.size(); }

  // Column 0 is the row's text, column k its sub-item k - 1 (empty when never set).
  // Both indices are 0-based.
  const std::string& Cell(std::size_t row, std::size_t column) const {
    static const std::string kEmpty;
    const ListRow& r = rows.at(row);
    if (column == 0) return r.text;
    if (column - 1 < r.sub_items.size()) return r.sub_items[column - 1];
    if (column - 1 == r.sub_items.size() && r.document < documents.size())
      return documents[r.document];
    return kEmpty;
  }

  // The results list: one column "Results", one checked row per number.
  static ListModel Results(const std::vector<std::string>& numbers) {
    ListModel model;
    model.column_headers = {"Results"};
    model.rows.reserve(numbers.size());
    for (const std::string& number : numbers) model.rows.push_back({number, {}, true});
    return model;
  }
};

}  // namespace quillomar
