// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MoreCountries.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>

#include "shell/CountryList.h"

namespace quillomar {
namespace {

// Each item carries its country code under this role beside the shown name, so Filter, Ticked and
// SetCodes read the code straight from the item.
constexpr int kCodeRole = Qt::UserRole;

}  // namespace

MoreCountries::MoreCountries(QWidget* parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("MoreCountries"));
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);  // its whole caption shows
  setAccessibleName(QStringLiteral("Several countries"));
  setToolTip(
      QStringLiteral("Further countries whose national numbers are read too, after the "
                     "country chosen beside; type to search, tick to add"));
  // The search box and the list share one panel, which the button's menu shows as a single widget
  // action, so the whole panel drops down from the button.
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("CountrySearch"));
  search_->setPlaceholderText(QStringLiteral("Search countries"));
  search_->setAccessibleName(QStringLiteral("Search countries"));
  search_->setAccessibleDescription(
      QStringLiteral("Shows only the countries whose name or code holds what is typed"));
  search_->setClearButtonEnabled(true);
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("CountryChecks"));
  list_->setAccessibleName(QStringLiteral("Further countries"));
  list_->setAccessibleDescription(
      QStringLiteral("Tick a country to read its national numbers too, after those before it"));
  // Every country gets a row and starts unticked; ticks come later, from SetCodes or from the
  // user.
  for (const CountryEntry& entry : CountryEntries()) {
    auto* item = new QListWidgetItem(entry.name, list_);
    item->setData(kCodeRole, QString::fromStdString(entry.code));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  layout->addWidget(search_);
  layout->addWidget(list_);
  auto* menu = new QMenu(this);
  auto* action = new QWidgetAction(menu);
  action->setDefaultWidget(panel);
  menu->addAction(action);
  setMenu(menu);
  connect(search_, &QLineEdit::textChanged, this, &MoreCountries::Filter);
  connect(list_, &QListWidget::itemChanged, this, &MoreCountries::Ticked);
  // Focus moves to the search box each time the menu opens, so typing filters at once.
  connect(menu, &QMenu::aboutToShow, search_, [this] { search_->setFocus(); });
  ShowCodes();
}

void MoreCountries::SetCodes(const std::vector<std::string>& codes, const std::string& first) {
  codes_.clear();
  for (const std::string& code : codes)
    if (code != first && std::find(codes_.begin(), codes_.end(), code) == codes_.end())
      codes_.push_back(code);
  // While filling_ is true, the itemChanged signals raised by each setCheckState reach Ticked,
  // which returns at once, so codes_ keeps the order just built and CodesChanged is not emitted.
  filling_ = true;
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* item = list_->item(row);
    const std::string code = item->data(kCodeRole).toString().toStdString();
    item->setCheckState(std::find(codes_.begin(), codes_.end(), code) != codes_.end()
                            ? Qt::Checked
                            : Qt::Unchecked);
    item->setHidden(code == first);
  }
  filling_ = false;
  ShowCodes();
}

void MoreCountries::Filter(const QString& text) {
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* item = list_->item(row);
    const QString code = item->data(kCodeRole).toString();
    // An item stays shown when the search is empty, when its name holds the text in any case, or
    // when its code equals the whole text in any case; part of a code matches nothing.
    item->setHidden(!text.isEmpty() && !item->text().contains(text, Qt::CaseInsensitive) &&
                    code.compare(text, Qt::CaseInsensitive) != 0);
  }
}

void MoreCountries::Ticked(QListWidgetItem* item) {
  if (filling_) return;
  const std::string code = item->data(kCodeRole).toString().toStdString();
  // Unticking drops the code, and ticking drops it and then appends it, so codes_ stays in tick
  // order with no repeats.
  std::erase(codes_, code);
  if (item->checkState() == Qt::Checked) codes_.push_back(code);
  ShowCodes();
  emit CodesChanged();
}

void MoreCountries::ShowCodes() {
  // The '&' makes v the button's mnemonic; with codes {"DE", "AT"} the caption reads "Several
  // countries (DE, AT)", and the '&' is stripped again for the accessible description.
  QString text = QStringLiteral("Se&veral countries");
  if (!codes_.empty()) {
    QStringList codes;
    for (const std::string& code : codes_) codes.append(QString::fromStdString(code));
    text += QStringLiteral(" (") + codes.join(QStringLiteral(", ")) + QStringLiteral(")");
  }
  setText(text);
  text.remove(QLatin1Char('&'));
  setAccessibleDescription(text + QStringLiteral(": further countries whose national numbers "
                                                 "are read too"));
}

}  // namespace quillomar
