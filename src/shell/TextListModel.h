// The rows of one window list as plain strings, shown through Qt's item views. The text
// is converted for display only when a row is painted, so long result lists stay cheap
// to fill, read and clear. A row may carry cells for the columns after the first.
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

  // Rows by 0-based position.
  const std::vector<std::string>& Texts() const { return rows_; }
  void Append(std::string text);
  void Append(std::string text, std::vector<std::string> cells);
  // The cells of columns 2, 3... of a row; missing ones read as empty.
  const std::vector<std::string>& Cells(int row) const { return cells_.at(row); }
  void SetText(int row, std::string text);
  void Remove(int row);
  void Clear();

 private:
  QStringList headers_;
  std::vector<std::string> rows_;
  std::vector<std::vector<std::string>> cells_;  // one entry per row
};

}  // namespace quillomar
