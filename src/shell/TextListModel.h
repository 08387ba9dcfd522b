// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of one window list as plain strings, shown through Qt's item views. The text
// is converted for display only when a row is painted, so long result lists stay cheap
// to fill, read and clear. Columns after the first are kept column by column; a row
// that was given fewer cells reads as empty there. Every cell's full text is its tooltip,
// as the view may elide it.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <string>
#include <vector>

namespace quillomar {

class TextListModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void AddHeader(const QString& caption);
  // Replaces every column header (the rows stay).
  void SetHeaders(const QStringList& captions);
  const QStringList& Headers() const { return headers_; }

  // Rows by 0-based position; Texts() are the cells of the first column.
  const std::vector<std::string>& Texts() const { return rows_; }
  const std::string& Cell(int row, int column) const;
  void Append(std::string text, std::vector<std::string> more_cells = {});
  void SetText(int row, std::string text);
  void Remove(int row);
  // Removes the rows [first, last].
  void RemoveRange(int first, int last);
  void Clear();

 private:
  QStringList headers_;
  std::vector<std::string> rows_;
  std::vector<std::vector<std::string>> more_columns_;  // column c + 1 at index c
};

}  // namespace quillomar
