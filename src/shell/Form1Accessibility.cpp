// SPDX-License-Identifier: GPL-3.0-or-later
// What Form1 tells screen readers: a name and a description for every control, lists
// whose names carry their counts, and a status line whose changes are announced.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "shell/Form1.h"
#include "shell/ListView.h"

namespace quillomar {

// The ten command buttons get fixed descriptions. The stop button, the ticks, the match choices
// and the lists copy their tooltip as it stands when this runs, so a tooltip changed later is not
// reflected until this is called again.
void Form1::DescribeForScreenReaders() {
  const std::pair<int, const char*> commands[] = {
      {1, "Adds the documents chosen in a file dialog to the document list"},
      {4, "Adds every file of one extension in a folder and all its subfolders"},
      {3, "Empties the document list"},
      {8, "Adds the sample documents installed with the program"},
      {7, "Reads every listed document and lists the phone numbers in it"},
      {6, "Saves the results as a column-aligned text file"},
      {2, "Saves the results as a comma-delimited file"},
      {10, "Saves the results as an Excel workbook"},
      {5, "Copies the results to the clipboard as column-aligned text"},
      {9, "Empties the results list"}};
  // `n` is the PushButtonN number, which is also the index into `buttons_`. The table covers the
  // ten buttons numbered 1 to 10, and slot 0 is never touched.
  for (auto [n, description] : commands)
    buttons_[n]->setAccessibleDescription(QString::fromUtf8(description));
  stop_button_->setAccessibleDescription(stop_button_->toolTip());
  // Tick `i` stands for `i + 5` digits: index 0 is announced as "5 digits" and index 3 as "8
  // digits".
  for (int i = 0; i < PhoneLengthOptions::kCount; ++i) {
    Check1[i]->setAccessibleName(QStringLiteral("%1 digits").arg(i + 5));
    Check1[i]->setAccessibleDescription(
        QStringLiteral("Words of %1 digits count as phone numbers").arg(i + 5));
  }
  show_documents_->setAccessibleDescription(
      QStringLiteral("Adds the column Document, the file each number was first found in"));
  unreadable_messages_->setAccessibleDescription(
      QStringLiteral("Shows a message box for each document that cannot be read"));
  every_part_->setAccessibleDescription(every_part_->toolTip());
  scanned_pages_->setAccessibleDescription(scanned_pages_->toolTip());
  show_context_->setAccessibleDescription(show_context_->toolTip());
  show_type_->setAccessibleDescription(show_type_->toolTip());
  MatchDigits->setAccessibleDescription(MatchDigits->toolTip());
  MatchPhone->setAccessibleDescription(MatchPhone->toolTip());
  Country->setAccessibleName(QStringLiteral("Country"));
  Country->setAccessibleDescription(
      QStringLiteral("The country whose national numbers phone mode reads"));
  // Each list gets a base name and the singular and plural nouns its count is spoken with, for
  // example "document" for one entry and "documents" for several.
  ListView1->AnnounceCount(QStringLiteral("Documents"), QStringLiteral("document"),
                           QStringLiteral("documents"));
  ListView1->setAccessibleDescription(ListView1->toolTip());
  ListView2->AnnounceCount(QStringLiteral("Results"), QStringLiteral("number"),
                           QStringLiteral("numbers"));
  ListView2->setAccessibleDescription(ListView2->toolTip());
  unreadable_list_->AnnounceCount(QStringLiteral("Could not be read"), QStringLiteral("document"),
                                  QStringLiteral("documents"));
  unreadable_list_->setAccessibleDescription(unreadable_list_->toolTip());
  // Only the name is fixed here. The description is replaced on every `ShowStatus` call, and that
  // change is what gets announced.
  statusBar()->setAccessibleName(QStringLiteral("Status"));
}

void Form1::ShowStatus(const QString& text) {
  // The commands write the status line through this method rather than calling `showMessage`
  // directly, so that each change also reaches screen readers.
  statusBar()->showMessage(text);
  // The new text is the status bar's description; changing it tells screen readers.
  statusBar()->setAccessibleDescription(text);
}

}  // namespace quillomar
