// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ListView.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "shell/Counts.h"
#include "shell/Twips.h"

namespace quillomar {

// The view shows its own model_ as a flat table of whole-row selections that cannot be edited. The
// view starts no drag of its own, so the reordering gesture and file drops come only through the
// callbacks Form1 installs.
ListView::ListView(QWidget* parent) : QTreeView(parent) {
  setModel(&model_);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);  // keeps long result lists fast
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setTextElideMode(Qt::ElideMiddle);
  header()->setStretchLastSection(true);
  header()->setSectionsMovable(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ListView::AddColumn(const QString& caption) {
  model_.AddHeader(caption);
}

// Widths go to columns in order, with widths_twips[0] for column 1. Columns past the end of the
// widths vector keep whatever width the view gives them.
void ListView::SetColumns(const QStringList& captions, const std::vector<int>& widths_twips) {
  model_.SetHeaders(captions);
  // A new set of columns starts shown; the view would keep hiding by position.
  for (int column = 0; column < ColumnCount(); ++column) setColumnHidden(column, false);
  for (std::size_t i = 0; i < widths_twips.size(); ++i)
    SetColumnWidthTwips(static_cast<int>(i) + 1, widths_twips[i]);
}

// The column is 1-based, and a number outside 1..ColumnCount() is silently ignored.
void ListView::ShowColumn(int column, bool shown) {
  if (column >= 1 && column <= ColumnCount()) setColumnHidden(column - 1, !shown);
}

// With no screen yet, the width is computed at 96 dpi. A later move to another screen does not
// recompute it.
void ListView::SetColumnWidthTwips(int column, int twips) {
  double dpi = screen() != nullptr ? screen()->logicalDotsPerInch() : 96.0;
  setColumnWidth(column - 1, TwipsToPixels(twips, dpi));
}

QString ListView::ColumnText(int column) const {
  return model_.Headers().value(column - 1);
}

void ListView::Add(const std::string& text, std::vector<std::string> more_cells) {
  model_.Append(text, std::move(more_cells));
}

// Entry indexes here are 1-based, and 0 means "none" in HitTest and SelectedIndex. An index
// outside 1..Count() throws std::out_of_range. The column is passed on unchecked.
const std::string& ListView::CellText(int index, int column) const {
  if (index < 1 || index > Count()) throw std::out_of_range("Index out of bounds");
  return model_.Cell(index - 1, column - 1);
}

std::string ListView::ItemText(int index) const {
  if (index < 1 || index > Count()) throw std::out_of_range("Index out of bounds");
  return model_.Texts()[index - 1];
}

void ListView::SetItemText(int index, const std::string& text) {
  if (index < 1 || index > Count()) throw std::out_of_range("Index out of bounds");
  model_.SetText(index - 1, text);
}

void ListView::Remove(int index) {
  if (index < 1 || index > Count()) throw std::out_of_range("Index out of bounds");
  model_.Remove(index - 1);
}

// Duplicates are dropped before removal. For {7,2,3,3} the list becomes {2,3,7}: RemoveRange(6,6)
// runs first, then RemoveRange(1,2). An out-of-range index throws before anything is removed.
void ListView::RemoveIndexes(std::vector<int> indexes) {
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  if (indexes.empty()) return;
  if (indexes.front() < 1 || indexes.back() > Count())
    throw std::out_of_range("Index out of bounds");
  // Runs of neighbouring entries go at once, the last run first so the earlier
  // indexes stay valid.
  for (std::size_t end = indexes.size(); end > 0;) {
    std::size_t begin = end - 1;
    while (begin > 0 && indexes[begin - 1] == indexes[begin] - 1) --begin;
    model_.RemoveRange(indexes[begin] - 1, indexes[end - 1] - 1);
    end = begin;
  }
}

void ListView::Clear() {
  model_.Clear();
}

// Returns the lowest selected index, or 0 when nothing is selected.
int ListView::SelectedIndex() const {
  const std::vector<int> indexes = SelectedIndexes();
  return indexes.empty() ? 0 : indexes.front();
}

// selectedRows() does not promise an order, so the result is sorted. MoveSelectedDocuments relies
// on this to check the first and last entries against the list's ends.
std::vector<int> ListView::SelectedIndexes() const {
  std::vector<int> indexes;
  for (const QModelIndex& row : selectionModel()->selectedRows()) indexes.push_back(row.row() + 1);
  std::sort(indexes.begin(), indexes.end());
  return indexes;
}

// Makes the entry current and the only one selected.
void ListView::Select(int index) {
  setCurrentIndex(At(index));
  selectionModel()->select(At(index),
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The accessible name is refreshed whenever rows are added, removed or reset. Renaming an entry
// with SetItemText does not refresh it, since the count is unchanged. A count of exactly 1 takes
// `one`, and every other count (0 included) takes `many`.
void ListView::AnnounceCount(const QString& name, const QString& one, const QString& many) {
  auto announce = [this, name, one, many] {
    const int count = Count();
    setAccessibleName(
        QStringLiteral("%1, %2 %3").arg(name, Grouped(count), count == 1 ? one : many));
  };
  announce();
  connect(&model_, &QAbstractItemModel::rowsInserted, this, announce);
  connect(&model_, &QAbstractItemModel::rowsRemoved, this, announce);
  connect(&model_, &QAbstractItemModel::modelReset, this, announce);
}

// The current index moves to the first entry without touching the selection; the selection is then
// replaced as a whole. An empty vector clears the selection.
void ListView::SelectIndexes(const std::vector<int>& indexes) {
  QItemSelection selection;
  for (int index : indexes) selection.select(At(index), At(index));
  if (!indexes.empty())
    selectionModel()->setCurrentIndex(At(indexes.front()), QItemSelectionModel::NoUpdate);
  selectionModel()->select(selection,
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A point below the last row, or on empty space, gives 0.
int ListView::HitTest(const QPoint& viewport_position) const {
  QModelIndex hit = indexAt(viewport_position);
  return hit.isValid() ? hit.row() + 1 : 0;
}

void ListView::EnsureVisible(int index) {
  scrollTo(At(index), QAbstractItemView::EnsureVisible);
}

// Hidden columns are left out, and the first shown column becomes each row's text. The fast path
// marks every row checked. The general path leaves `checked` at ListRow's default, so callers such
// as CopySelectedResults set it themselves.
ListModel ListView::ToModel() const {
  ListModel list;
  std::vector<int> shown;  // 0-based model columns
  for (int column = 0; column < ColumnCount(); ++column) {
    if (isColumnHidden(column)) continue;
    shown.push_back(column);
    list.column_headers.push_back(ColumnText(column + 1).toStdString());
  }
  list.rows.reserve(Count());
  if (shown.size() == 1 && shown.front() == 0) {  // the usual case: one column, no copies
    for (const std::string& text : Texts()) list.rows.push_back({text, {}, true});
    return list;
  }
  for (int row = 0; row < Count(); ++row) {
    ListRow cells;
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const std::string& cell = model_.Cell(row, shown[k]);
      if (k == 0)
        cells.text = cell;
      else
        cells.sub_items.push_back(cell);
    }
    list.rows.push_back(std::move(cells));
  }
  return list;
}

// The base class runs first, so the pressed row is already selected when Form1 decides whether a
// reorder begins.
void ListView::mousePressEvent(QMouseEvent* event) {
  QTreeView::mousePressEvent(event);  // selects the pressed entry first
  if (on_press) on_press(event);
}

// While on_move returns true (during a reorder), the base view never sees the move, so its
// drag-selection does not fight the swapping of entries.
void ListView::mouseMoveEvent(QMouseEvent* event) {
  if (on_move && on_move(event)) return;
  QTreeView::mouseMoveEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeView::mouseReleaseEvent(event);
  if (on_release) on_release(event);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  if (on_double_click) on_double_click();
}

// Copy and Alt+Up/Down are consumed here and never reach the base view or on_key_down. Without
// that, Alt+arrow would also move the current row.
void ListView::keyPressEvent(QKeyEvent* event) {
  if (on_copy && event->matches(QKeySequence::Copy)) {
    on_copy();
    event->accept();
    return;
  }
  const int key = event->key();
  if (on_alt_arrow && event->modifiers() == Qt::AltModifier &&
      (key == Qt::Key_Up || key == Qt::Key_Down)) {
    on_alt_arrow(key == Qt::Key_Up ? -1 : 1);
    event->accept();
    return;
  }
  if (on_key_down) on_key_down(event->key());
  QTreeView::keyPressEvent(event);
}

// A drop must offer a copy and also pass Form1's check. With no accepts_drop installed, every drop
// is refused.
bool ListView::AcceptsAsCopy(const QDropEvent* event) const {
  // Only ever a copy: after a move the source deletes its files, and the list only
  // names them. A source that offers nothing but a move is refused.
  return (event->possibleActions() & Qt::CopyAction) && accepts_drop &&
         accepts_drop(event->mimeData());
}

void ListView::AcceptOrRefuse(QDropEvent* event) {
  if (AcceptsAsCopy(event)) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
  }
}

void ListView::dragEnterEvent(QDragEnterEvent* event) {
  AcceptOrRefuse(event);
}

void ListView::dragMoveEvent(QDragMoveEvent* event) {
  AcceptOrRefuse(event);
}

// The check is repeated at drop time, because the data offered can differ from what was seen
// during the drag.
void ListView::dropEvent(QDropEvent* event) {
  if (!AcceptsAsCopy(event)) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  if (on_drop) on_drop(event->mimeData());
}

}  // namespace quillomar
