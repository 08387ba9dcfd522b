// SPDX-License-Identifier: GPL-3.0-or-later
// Form1's list handling: dropped files and folders, removing entries, and the pointer
// feedback and reordering gesture of the document list.
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "doclist/FolderWalk.h"
#include "doclist/PathHelpers.h"
#include "output/ClipboardCopy.h"
#include "shell/Counts.h"
#include "shell/Form1.h"
#include "shell/ListView.h"
#include "shell/PointerImages.h"

namespace quillomar {
namespace {

constexpr std::string_view kDropLocation = "in Brindlecast2021/08/31.Form1.ListView1_OLEDragDrop ";
constexpr std::string_view kCopyLocation = "in Quillomar.Form1.ListView2_Copy ";

// The path's own bytes: a name that is not UTF-8 arrives percent-encoded and is decoded
// byte for byte, where toLocalFile() would put replacement characters in it.
std::string LocalFileBytes(const QUrl& url) {
  if (!url.host().isEmpty()) return url.toLocalFile().toStdString();
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(LocalFileBytes(url));
  return paths;
}

}  // namespace

void Form1::WireLists() {
  ListView1->setAcceptDrops(true);
  ListView1->viewport()->setAcceptDrops(true);
  ListView1->accepts_drop = [this](const QMimeData* data) { return AcceptsDrop(data); };
  ListView1->on_drop = [this](const QMimeData* data) { ListView1_OLEDragDrop(data); };
  ListView1->on_double_click = [this] { ListView1_DblClick(); };
  ListView1->on_press = [this](QMouseEvent* event) { ListView1_MouseDown(event); };
  ListView1->on_move = [this](QMouseEvent* event) { return ListView1_MouseMove(event); };
  ListView1->on_release = [this](QMouseEvent*) { ListView1_MouseUp(); };
  ListView1->on_key_down = [this](int key) { ListView1_KeyDown(key); };
  ListView2->on_double_click = [this] { ListView2_DblClick(); };
  ListView2->on_key_down = [this](int key) { ListView2_KeyDown(key); };
  // The keyboard's way to what the pointer does: Alt+Up and Alt+Down move the selected
  // documents; Ctrl+C copies the selected results as the clipboard command writes them.
  ListView1->on_alt_arrow = [this](int step) { MoveSelectedDocuments(step); };
  ListView2->on_copy = [this] { CopySelectedResults(); };
}

bool Form1::AcceptsDrop(const QMimeData* data) const {
  return !LocalFiles(data).empty();
}

void Form1::ListView1_OLEDragDrop(const QMimeData* data) {
  AddPaths(LocalFiles(data));
}

void Form1::AddPaths(const std::vector<std::string>& paths) {
  // Files are listed as dropped, normalised, readable or not (the run reports those it
  // cannot read); a folder adds every file of its tree. What is not there (a path on the
  // command line, a dropped file that vanished) goes to the list of what could not be read,
  // as does a folder the scan cannot read.
  Guard guard(report_, kDropLocation);
  const UnreadableFolderHook note = [this](const std::string& left_out, const std::string& reason) {
    AddUnreadable(left_out, reason);
  };
  for (const std::string& given : paths) {
    // Shown as the folder scan shows paths: "a//b.docx" as "a/b.docx".
    const std::string path = NormalizePath(given);
    if (!IsFolder(path)) {
      if (IsExistingFile(path)) {
        ListView1->Add(path);
      } else {
        std::error_code error;
        static_cast<void>(std::filesystem::status(path, error));
        AddUnreadable(path, error ? error.message() : "not found");
      }
      ShowListCounts();
      continue;
    }
    BusyScope busy(*this);
    ShowStatus(QStringLiteral("Scanning %1 ...").arg(QString::fromStdString(path)));
    std::vector<std::string> found;
    guard.Step(100, [&] {
      found = ScanFolderForDocuments(path, "*", report_, Yielder(), kDropLocation, note);
    });
    if (yield_.ending()) return;
    AppendDocuments(found);
    ShowStatus(QStringLiteral("%1 added from %2, %3 listed")
                   .arg(Counted(long(found.size()), "file", "files"), QString::fromStdString(path),
                        Counted(ListView1->Count(), "document", "documents")));
  }
}

void Form1::RemoveSelected(ListView& list) {
  if (IsBusy() || list.Count() == 0) return;
  const std::vector<int> selected = list.SelectedIndexes();
  if (selected.empty()) return;
  list.RemoveIndexes(selected);
  ShowListCounts();
}

void Form1::ListView1_DblClick() {
  RemoveSelected(*ListView1);
}

void Form1::ListView2_DblClick() {
  RemoveSelected(*ListView2);
}

void Form1::ListView1_KeyDown(int key) {
  if (key == Qt::Key_Delete) RemoveSelected(*ListView1);
}

void Form1::ListView2_KeyDown(int key) {
  if (key == Qt::Key_Delete) RemoveSelected(*ListView2);
}

void Form1::MoveSelectedDocuments(int step) {
  std::vector<int> selected = ListView1->SelectedIndexes();  // in list order
  if (selected.empty()) return;
  // The block stops at either end of the list.
  if ((step < 0 && selected.front() == 1) || (step > 0 && selected.back() == ListView1->Count()))
    return;
  if (step > 0) std::reverse(selected.begin(), selected.end());
  for (int& index : selected) {
    const std::string moved = ListView1->ItemText(index);
    ListView1->SetItemText(index, ListView1->ItemText(index + step));
    ListView1->SetItemText(index + step, moved);
    index += step;
  }
  if (step > 0) std::reverse(selected.begin(), selected.end());
  ListView1->SelectIndexes(selected);
  ListView1->EnsureVisible(step < 0 ? selected.front() : selected.back());
}

void Form1::CopySelectedResults() {
  const std::vector<int> selected = ListView2->SelectedIndexes();
  if (selected.empty()) return;
  Guard guard(report_, kCopyLocation);
  guard.Run([&] {
    // The lines are those of the whole list's copy, the other rows left out.
    ListModel results = ListView2->ToModel();
    for (ListRow& row : results.rows) row.checked = false;
    for (int index : selected) results.rows[static_cast<std::size_t>(index - 1)].checked = true;
    CopyListviewToClipboard(results, services_.clipboard, Yielder());
    ShowStatus(QStringLiteral("Copied %1 to the clipboard")
                   .arg(Counted(long(selected.size()), "row", "rows")));
  });
}

void Form1::ListView1_MouseDown(QMouseEvent* event) {
  // Shift and Ctrl extend the selection; only a plain press carries an entry.
  reorder_active_ = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0;
  if (!reorder_active_) return;
  const int pressed = ListView1->HitTest(event->position().toPoint());
  if (pressed == 0) return;
  // An entry was clicked: it is the one the gesture carries.
  const QImage drag =
      ReadPicture(QString::fromStdString(services_.program_folder + kDragPointerFile));
  if (!drag.isNull())
    ListView1->viewport()->setCursor(
        QCursor(QPixmap::fromImage(drag), kDragHotSpot.x(), kDragHotSpot.y()));
  ListView1->Select(pressed);
  dragged_entry_ = QPersistentModelIndex(ListView1->model()->index(pressed - 1, 0));
}

void Form1::ListView1_MouseUp() {
  reorder_active_ = false;
  ListView1->viewport()->setCursor(Qt::ArrowCursor);
}

bool Form1::ListView1_MouseMove(QMouseEvent* event) {
  if (mouse_pointer_ != kHourglass && mouse_pointer_ != kDefaultPointer)
    SetMousePointer(kDefaultPointer);
  if (!reorder_active_) return false;
  const int under = ListView1->HitTest(event->position().toPoint());
  // An entry removed since it was pressed carries nothing further.
  const int dragged = dragged_entry_.isValid() ? dragged_entry_.row() + 1 : 0;
  if (under == 0 || dragged == 0) return true;
  const std::string carried = ListView1->ItemText(dragged);
  const std::string passed = ListView1->ItemText(under);
  if (carried == passed) return true;
  ListView1->SetItemText(dragged, passed);
  ListView1->SetItemText(under, carried);
  ListView1->Select(under);
  dragged_entry_ = QPersistentModelIndex(ListView1->model()->index(under - 1, 0));
  ScrollNearBandEdge(under, event->globalPosition().y());
  return true;
}

void Form1::ScrollNearBandEdge(int entry, double screen_y) {
  // The band is the middle half of the list as it lies on the screen now, wherever the
  // window has been moved: above it the entry before comes into view, below it the one after.
  QWidget* viewport = ListView1->viewport();
  const double top = viewport->mapToGlobal(QPointF(0, 0)).y();
  const double height = viewport->height();
  if (screen_y < top + height / 4) {
    if (entry - 1 > 0) ListView1->EnsureVisible(entry - 1);
  } else if (screen_y >= top + height * 3 / 4) {
    if (ListView1->Count() >= entry + 1) ListView1->EnsureVisible(entry + 1);
  }
}

}  // namespace quillomar
