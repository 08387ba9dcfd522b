#include "shell/TextListModel.h"

namespace quillomar {

int TextListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
  if (index.column() == 0) return QString::fromStdString(rows_[index.row()]);
  const std::vector<std::string>& cells = cells_[index.row()];
  const std::size_t cell = static_cast<std::size_t>(index.column()) - 1;
  return cell < cells.size() ? QString::fromStdString(cells[cell]) : QVariant();
}

QVariant TextListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= headers_.size()) return {};
  return headers_[section];
}

Qt::ItemFlags TextListModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void TextListModel::AddHeader(const QString& caption) {
  const int column = static_cast<int>(headers_.size());
  beginInsertColumns({}, column, column);
  headers_.append(caption);
  endInsertColumns();
}

void TextListModel::SetHeaders(const QStringList& captions) {
  beginResetModel();
  headers_ = captions;
  endResetModel();
}

void TextListModel::Append(std::string text) {
  Append(std::move(text), {});
}

void TextListModel::Append(std::string text, std::vector<std::string> cells) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  rows_.push_back(std::move(text));
  cells_.push_back(std::move(cells));
  endInsertRows();
}

void TextListModel::SetText(int row, std::string text) {
  rows_.at(row) = std::move(text);
  emit dataChanged(index(row, 0), index(row, 0));
}

void TextListModel::Remove(int row) {
  if (row < 0 || row >= rowCount()) throw std::out_of_range("Index out of bounds");
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  cells_.erase(cells_.begin() + row);
  endRemoveRows();
}

void TextListModel::Clear() {
  beginResetModel();
  rows_.clear();
  rows_.shrink_to_fit();
  cells_.clear();
  cells_.shrink_to_fit();
  endResetModel();
}

}  // namespace quillomar
