// SPDX-License-Identifier: GPL-3.0-or-later
// One list of the window (the document list, the results list, the unreadable
// documents): a report view over a Qt item model, with the list operations the commands
// use (1-based indexes) and a snapshot of its shown columns in the form the output
// writers read. The last shown column fills the view's width; long texts are elided in
// the middle, so a path keeps its file name. Pointer, key, double-click and drop events
// go to the window through the handlers below.
#pragma once

#include <QTreeView>
#include <functional>
#include <string>

#include "output/ListModel.h"
#include "shell/TextListModel.h"

namespace quillomar {

class ListView : public QTreeView {
  Q_OBJECT

 public:
  explicit ListView(QWidget* parent = nullptr);

  void AddColumn(const QString& caption);
  // Replaces every column: captions and widths in twips, one per column.
  void SetColumns(const QStringList& captions, const std::vector<int>& widths_twips);
  // Shows or hides a column (1-based); hidden columns keep their cells but are left out
  // of ToModel().
  void ShowColumn(int column, bool shown);
  void SetColumnWidthTwips(int column, int twips);  // column is 1-based
  // The list's accessible name becomes `name` and its count ("Documents, 3 documents"),
  // kept up to date as entries come and go.
  void AnnounceCount(const QString& name, const QString& one, const QString& many);
  int ColumnCount() const { return model_.columnCount(); }
  QString ColumnText(int column) const;

  int Count() const { return model_.rowCount(); }
  void Add(const std::string& text, std::vector<std::string> more_cells = {});
  const std::string& CellText(int index, int column) const;  // both 1-based
  std::string ItemText(int index) const;
  void SetItemText(int index, const std::string& text);
  void Remove(int index);
  // Removes the given entries (1-based, any order, repeats allowed).
  void RemoveIndexes(std::vector<int> indexes);
  void Clear();
  const std::vector<std::string>& Texts() const { return model_.Texts(); }

  int SelectedIndex() const;                 // the first selected entry; 0 when nothing is selected
  std::vector<int> SelectedIndexes() const;  // every selected entry, in list order
  void Select(int index);
  // Selects exactly the given entries (1-based); the first becomes the current one.
  void SelectIndexes(const std::vector<int>& indexes);
  int HitTest(const QPoint& viewport_position) const;  // 0 over empty space
  void EnsureVisible(int index);

  // The rows as the writers read them, over the shown columns only: every row checked
  // (the list shows no check boxes).
  ListModel ToModel() const;

  // Event handlers set by the window. The pointer handlers get viewport coordinates;
  // on_move answers true when it used the move (the view's own drag-selection is then
  // skipped).
  std::function<void()> on_double_click;
  std::function<void(int key)> on_key_down;
  // Ctrl+C (the platform's copy keys) in the list, in place of copying the current cell.
  std::function<void()> on_copy;
  // Alt+Up (-1) and Alt+Down (+1).
  std::function<void(int step)> on_alt_arrow;
  std::function<void(QMouseEvent*)> on_press;
  std::function<bool(QMouseEvent*)> on_move;
  std::function<void(QMouseEvent*)> on_release;
  std::function<bool(const QMimeData*)> accepts_drop;
  std::function<void(const QMimeData*)> on_drop;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QModelIndex At(int index) const { return model_.index(index - 1, 0); }
  void AcceptOrRefuse(QDropEvent* event);
  bool AcceptsAsCopy(const QDropEvent* event) const;

  TextListModel model_;
};

}  // namespace quillomar
