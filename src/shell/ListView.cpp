#include "shell/ListView.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>

#include "shell/Twips.h"

namespace quillomar {

ListView::ListView(QWidget* parent) : QTreeView(parent) {
  setModel(&model_);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);  // keeps long result lists fast
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setTextElideMode(Qt::ElideRight);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ListView::AddColumn(const QString& caption) {
  model_.AddHeader(caption);
}

void ListView::SetColumns(const QStringList& captions, const std::vector<int>& widths_twips) {
  model_.SetHeaders(captions);
  for (std::size_t i = 0; i < widths_twips.size(); ++i)
    SetColumnWidthTwips(static_cast<int>(i) + 1, widths_twips[i]);
}

void ListView::SetColumnWidthTwips(int column, int twips) {
  double dpi = screen() != nullptr ? screen()->logicalDotsPerInch() : 96.0;
  setColumnWidth(column - 1, TwipsToPixels(twips, dpi));
}

QString ListView::ColumnText(int column) const {
  return model_.Headers().value(column - 1);
}

void ListView::Add(const std::string& text) {
  model_.Append(text);
}

void ListView::Add(const std::string& text, std::vector<std::string> cells) {
  model_.Append(text, std::move(cells));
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

void ListView::Clear() {
  model_.Clear();
}

int ListView::SelectedIndex() const {
  QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? 0 : rows.front().row() + 1;
}

void ListView::Select(int index) {
  setCurrentIndex(At(index));
  selectionModel()->select(At(index),
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ListView::HitTest(const QPoint& viewport_position) const {
  QModelIndex hit = indexAt(viewport_position);
  return hit.isValid() ? hit.row() + 1 : 0;
}

void ListView::EnsureVisible(int index) {
  scrollTo(At(index), QAbstractItemView::EnsureVisible);
}

ListModel ListView::ToModel() const {
  ListModel list;
  for (int column = 1; column <= ColumnCount(); ++column)
    list.column_headers.push_back(ColumnText(column).toStdString());
  list.rows.reserve(Count());
  for (int row = 0; row < Count(); ++row)
    list.rows.push_back({Texts()[row], model_.Cells(row), true});
  return list;
}

void ListView::mousePressEvent(QMouseEvent* event) {
  QTreeView::mousePressEvent(event);  // selects the pressed entry first
  if (on_press) on_press(event);
}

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

void ListView::keyPressEvent(QKeyEvent* event) {
  if (on_key_down) on_key_down(event->key());
  QTreeView::keyPressEvent(event);
}

void ListView::AcceptOrRefuse(QDropEvent* event) {
  if (accepts_drop && accepts_drop(event->mimeData())) {
    event->acceptProposedAction();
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

void ListView::dropEvent(QDropEvent* event) {
  if (!accepts_drop || !accepts_drop(event->mimeData())) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  if (on_drop) on_drop(event->mimeData());
}

}  // namespace quillomar
