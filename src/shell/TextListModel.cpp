// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/TextListModel.h"

#include <algorithm>
#include <stdexcept>

namespace quillomar {

// The model is flat: only the invisible root has children, so any valid parent gets zero rows and
// columns.
int TextListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

// Column 0 comes from rows_ through at(), which throws std::out_of_range on a bad row. Later
// columns come from more_columns_, and a missing column or a missing cell reads as one shared
// empty string, so short rows need no padding.
const std::string& TextListModel::Cell(int row, int column) const {
  static const std::string kEmpty;
  if (column == 0) return rows_.at(row);
  if (column < 1 || column > static_cast<int>(more_columns_.size())) return kEmpty;
  const std::vector<std::string>& cells = more_columns_[column - 1];
  return row < static_cast<int>(cells.size()) ? cells[row] : kEmpty;
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // The display text and the tooltip are the same full text; other roles get no data.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  return QString::fromStdString(Cell(index.row(), index.column()));
}

QVariant TextListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= headers_.size()) return {};
  return headers_[section];
}

Qt::ItemFlags TextListModel::flags(const QModelIndex& index) const {
  // Valid cells can be selected but not edited.
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void TextListModel::AddHeader(const QString& caption) {
  const int column = static_cast<int>(headers_.size());
  beginInsertColumns({}, column, column);
  headers_.append(caption);
  endInsertColumns();
}

void TextListModel::SetHeaders(const QStringList& captions) {
  // A reset, not column signals, because the new captions may change the number of columns in any
  // way.
  beginResetModel();
  headers_ = captions;
  endResetModel();
}

void TextListModel::Append(std::string text, std::vector<std::string> more_cells) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  rows_.push_back(std::move(text));
  // more_columns_ grows to the widest row so far. Appending row 5 (0-based) with two cells, when
  // column 1 holds three cells, first pads it to five empty cells, and the new cell lands at index
  // 5.
  if (more_columns_.size() < more_cells.size()) more_columns_.resize(more_cells.size());
  for (std::size_t c = 0; c < more_cells.size(); ++c) {
    more_columns_[c].resize(row);  // rows that had no cell here read as empty
    more_columns_[c].push_back(std::move(more_cells[c]));
  }
  endInsertRows();
}

void TextListModel::SetText(int row, std::string text) {
  rows_.at(row) = std::move(text);
  // Only column 0 is reported, as SetText changes only the first cell.
  emit dataChanged(index(row, 0), index(row, 0));
}

void TextListModel::Remove(int row) {
  RemoveRange(row, row);
}

void TextListModel::RemoveRange(int first, int last) {
  // A bad range throws before beginRemoveRows, so the views never see a removal that was begun and
  // not ended.
  if (first < 0 || last < first || last >= rowCount())
    throw std::out_of_range("Index out of bounds");
  beginRemoveRows({}, first, last);
  rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
  for (std::vector<std::string>& cells : more_columns_) {
    const int size = static_cast<int>(cells.size());
    // A column shorter than the range is cut only as far as it reaches: removing rows 2 to 5 from
    // a column of four cells erases cells 2 and 3.
    if (first < size) cells.erase(cells.begin() + first, cells.begin() + std::min(last + 1, size));
  }
  endRemoveRows();
}

void TextListModel::Clear() {
  beginResetModel();
  rows_.clear();
  // shrink_to_fit gives back the memory of a long result list, not just its contents.
  rows_.shrink_to_fit();
  more_columns_.clear();
  endResetModel();
}

}  // namespace quillomar
