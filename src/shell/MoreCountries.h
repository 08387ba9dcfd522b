// SPDX-License-Identifier: GPL-3.0-or-later
// The further countries of phone mode, after the one chosen in the country box: a button
// that opens a searchable list of countries to tick. A national number belongs to the
// first country, in the order the countries were ticked, in which it is valid.
#pragma once

#include <QPushButton>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace quillomar {

class MoreCountries : public QPushButton {
  Q_OBJECT

 public:
  explicit MoreCountries(QWidget* parent = nullptr);

  // The ticked countries, in the order they were ticked.
  const std::vector<std::string>& Codes() const { return codes_; }
  // Ticks `codes`, in order, and leaves out `first` (the country box's).
  void SetCodes(const std::vector<std::string>& codes, const std::string& first);

 signals:
  void CodesChanged();

 private:
  void Filter(const QString& text);
  void Ticked(QListWidgetItem* item);
  void ShowCodes();

  QLineEdit* search_ = nullptr;
  QListWidget* list_ = nullptr;
  std::vector<std::string> codes_;
  bool filling_ = false;
};

}  // namespace quillomar
