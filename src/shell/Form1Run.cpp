// What the extraction run sees of Form1: its lists, its pointer, its messages, the
// status line and the word-processor warning.
#include <QFileInfo>

#include "shell/Form1.h"
#include "shell/ListView.h"

namespace quillomar {

int Form1::DocumentCount() const {
  return ListView1->Count();
}

std::string Form1::DocumentPath(int index) const {
  return ListView1->ItemText(index);
}

void Form1::ClearResults() {
  ListView2->Clear();
}

void Form1::AppendResult(const std::string& number) {
  ListView2->Add(number);
}

void Form1::SetResultColumns(const std::vector<std::string>& headers) {
  QStringList captions;
  for (const std::string& header : headers) captions.append(QString::fromStdString(header));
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
}

void Form1::AppendResultRow(const std::string& number, const std::vector<std::string>& cells) {
  ListView2->Add(number, cells);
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
  ShowStatus(QStringLiteral("Reading %1 of %2: %3")
                 .arg(index)
                 .arg(count)
                 .arg(QFileInfo(QString::fromStdString(path)).fileName()));
}

void Form1::ShowFound(int documents_read, int count, long found) {
  ShowStatus(QStringLiteral("%1 of %2 read: %3 %4 found")
                 .arg(documents_read)
                 .arg(count)
                 .arg(found)
                 .arg(found == 1 ? QStringLiteral("number") : QStringLiteral("numbers")));
}

}  // namespace quillomar
