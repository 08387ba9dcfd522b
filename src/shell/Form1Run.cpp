// SPDX-License-Identifier: GPL-3.0-or-later
// What the extraction run sees of Form1: its lists, its pointer, its messages, the
// status line, the word-processor warning, the list of unreadable documents and Stop.
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "output/ClipboardCopy.h"
#include "output/ListModel.h"
#include "shell/Counts.h"
#include "shell/Form1.h"
#include "shell/ListView.h"

namespace quillomar {
namespace {

constexpr char kDoNotShowAgain[] = "Do not show this again during this run";
constexpr char kStopTheRun[] = "Stop the run?";

// "Reading 3 of 10: letter.docx"
QString ReadingText(int index, int count, const std::string& path) {
  return QStringLiteral("Reading %1 of %2: %3")
      .arg(Grouped(index), Grouped(count), QFileInfo(QString::fromStdString(path)).fileName());
}

}  // namespace

void Form1::PushButton7_Click() {
  if (run_.ExtractionBusy()) return;  // refused without a trace
  BusyScope busy(*this);
  stop_requested_ = false;
  unreadable_boxes_off_ = false;
  stop_button_->show();
  if (services_.choose_recognition)
    run_.SetDocumentTime(services_.choose_recognition(ChosenOcrLanguages()));
  run_.Run(*this);
  stop_button_->hide();
}

void Form1::RequestStop() {
  if (run_.ExtractionBusy()) stop_requested_ = true;
}

int Form1::DocumentCount() const {
  return ListView1->Count();
}

std::string Form1::DocumentPath(int index) const {
  return ListView1->ItemText(index);
}

void Form1::ClearResults() {
  ListView2->Clear();
  ClearUnreadable();
  results_cleared_in_run_ = false;
}

void Form1::AppendResult(const std::string& number) {
  AppendResultRow(number, {});
}

void Form1::SetResultColumns(const std::vector<std::string>& headers) {
  QStringList captions;
  for (const std::string& header : headers) captions.append(QString::fromStdString(header));
  captions.append(QString::fromLatin1(kDocumentColumn));  // always last, shown on request
  if (ListView2->ColumnCount() == captions.size()) {
    bool same = true;
    for (int column = 1; column <= captions.size(); ++column)
      same &= ListView2->ColumnText(column) == captions[column - 1];
    if (same) return;
  }
  // The first column keeps its designed width; the others get room for an E.164 number.
  std::vector<int> widths(static_cast<std::size_t>(captions.size()), 2400);
  widths[0] = 7000;
  ListView2->SetColumns(captions, widths);
  document_column_ = static_cast<int>(captions.size());
  ShowDocumentsColumn(show_documents_->isChecked());
}

void Form1::AppendResultRow(const std::string& number, const std::vector<std::string>& cells) {
  // The finder's cells, then the document in the column after them.
  std::vector<std::string> more_cells(cells);
  if (document_column_ >= 2) {
    more_cells.resize(static_cast<std::size_t>(document_column_ - 2));
    more_cells.push_back(current_document_);
  }
  ListView2->Add(number, std::move(more_cells));
}

void Form1::ShowMessage(const std::string& text) {
  Ask(text, kOkOnly);
}

bool Form1::WarnIfWordRunning() {
  return quillomar::WarnIfWordRunning(ListView1->Texts(), *this);
}

bool Form1::AskYesNo(const std::string& text) {
  return Ask(text, kYesNo) == kAnswerYes;
}

void Form1::Tell(const std::string& text) {
  Ask(text, kOkOnly);
}

void Form1::ShowReading(int index, int count, const std::string& path) {
  current_document_ = path;
  ShowStatus(ReadingText(index, count, path));
}

void Form1::ShowPages(int index, int count, const std::string& path, const PagesRead& pages) {
  ShowStatus(ReadingText(index, count, path) +
             QStringLiteral(" (%1)").arg(QString::fromStdString(PagesReadText(pages))));
}

void Form1::ShowFound(const RunProgress& progress) {
  const int read = progress.done - progress.unreadable;
  QString text =
      progress.unreadable == 0
          ? QStringLiteral("%1 of %2 read: ").arg(Grouped(read), Grouped(progress.count))
          : QStringLiteral("%1 of %2 read, %3 could not be read: ")
                .arg(Grouped(read), Grouped(progress.count), Grouped(progress.unreadable));
  text += Counted(progress.found, "number", "numbers") + QStringLiteral(" found");
  // Clear Results during the run empties the list, and the numbers seen before it are
  // not listed again: the status says what the list holds as well.
  const int listed = ListView2->Count();
  if (listed != progress.found)
    text += QStringLiteral(", %1 in the list (the results were cleared during the run)")
                .arg(Grouped(listed));
  ShowStatus(text);
}

void Form1::ShowStopped(const RunProgress& progress) {
  ShowStatus(QStringLiteral("Stopped after %1 of %2 documents")
                 .arg(Grouped(progress.done), Grouped(progress.count)));
}

bool Form1::NoteUnreadable(const std::string& path, const std::string& reason) {
  AddUnreadable(path, reason);
  if (!unreadable_messages_->isChecked() || unreadable_boxes_off_) return false;
  // The box can turn the rest of this run's boxes off, and Esc on it offers to stop.
  report_.OfferCheckBoxOnNext(kDoNotShowAgain, [this](bool checked, bool escaped) {
    if (checked) unreadable_boxes_off_ = true;
    if (escaped && AskYesNo(kStopTheRun)) RequestStop();
  });
  return true;
}

// Listed with the documents' other problems, as quillomar-cli prints it.
void Form1::NoteReaderSaid(const std::string& path, const std::string& note) {
  AddUnreadable(path, "the reader said: " + note);
}

void Form1::AddUnreadable(const std::string& path, const std::string& reason) {
  unreadable_list_->Add(path, {reason});
  unreadable_caption_->setText(
      QStringLiteral("Could not be read (%1)").arg(Grouped(unreadable_list_->Count())));
  unreadable_caption_->show();
  unreadable_list_->show();
}

void Form1::ClearUnreadable() {
  unreadable_list_->Clear();
  unreadable_caption_->hide();
  unreadable_list_->hide();
}

void Form1::CopyUnreadable() {
  // The selected documents, or all of them, one "PATH: reason" line each.
  std::vector<int> rows = unreadable_list_->SelectedIndexes();
  if (rows.empty())
    for (int row = 1; row <= unreadable_list_->Count(); ++row) rows.push_back(row);
  if (rows.empty()) return;
  std::string text;
  for (int row : rows)
    text += unreadable_list_->CellText(row, 1) + ": " + unreadable_list_->CellText(row, 2) + "\r\n";
  ClearClipboard(services_.clipboard);
  SetClipboardText(services_.clipboard, text);
}

}  // namespace quillomar
