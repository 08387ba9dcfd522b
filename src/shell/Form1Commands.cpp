// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of Form1, each guarded by the "Application Error" report.
#include <QCheckBox>
#include <QStatusBar>
#include <filesystem>
#include <functional>

#include "doclist/FolderWalk.h"
#include "doclist/PathHelpers.h"
#include "doclist/SampleDocuments.h"
#include "output/AlignedTextWriter.h"
#include "output/ClipboardCopy.h"
#include "output/CommaDelimitedWriter.h"
#include "output/WorkbookWriter.h"
#include "readers/DocumentKinds.h"
#include "shell/Counts.h"
#include "shell/Form1.h"
#include "shell/ListView.h"

namespace quillomar {
namespace {

// The same flags are set on the shared dialog for both the open dialog and every save dialog.
constexpr int kCommonDialogFlags = 2621953;  // read-only box, multi-select, Explorer, long names
// Filters are "description|patterns" pairs joined by bars. The pattern `*.do*` takes in every
// extension that starts with "do".
constexpr char kWordDocumentsFilter[] =
    "Word Documents (*.do*;*.pdf;*.htm;*.html;*.mht;*.mhtml)|*.do*;*.pdf;*.htm;*.html;*.mht;"
    "*.mhtml";
constexpr char kSaveFilter[] = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|";
constexpr char kWorkbookFilter[] = "Excel Workbooks (*.xlsx)|*.xlsx|All Files (*.*)|*.*|";
// Each save's own extension, offered in its dialog and given to a name typed without one.
constexpr std::string_view kTextExtension = ".txt";
constexpr std::string_view kCommaExtension = ".csv";
constexpr std::string_view kWorkbookExtension = ".xlsx";

// In these message texts, `\r\r` puts an empty line between the paragraphs.
constexpr char kTooManyFiles[] =
    "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" button.";
constexpr char kExtensionPrompt[] =
    "Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all doc "
    "files, etc.)";
constexpr char kOpenSampleFolderQuestion[] =
    "Would you like this software to open the folder where these sample files are stored (so "
    "that you can view them before working with them)?";
constexpr char kFolderNotOpened[] =
    "The folder could not be opened: no file manager is set up to open folders.\r\rThe "
    "sample files are in:\r";
constexpr char kCopied[] =
    "Results have been copied to the clipboard.\r\rClick a text area where you normally type "
    "and press Ctrl+V to paste the clipboard.";

// Each command passes its location string to `Guard`, so an error report names the command it came
// from. The trailing space is part of the string.
constexpr std::string_view kPushButton1Location =
    "in Brindlecast2021/08/31.Form1.PushButton1_Click ";
constexpr std::string_view kPushButton2Location =
    "in Brindlecast2021/08/31.Form1.PushButton2_Click ";
constexpr std::string_view kPushButton3Location =
    "in Brindlecast2021/08/31.Form1.PushButton3_Click ";
constexpr std::string_view kPushButton4Location =
    "in Brindlecast2021/08/31.Form1.PushButton4_Click ";
constexpr std::string_view kPushButton5Location =
    "in Brindlecast2021/08/31.Form1.PushButton5_Click ";
constexpr std::string_view kPushButton6Location =
    "in Brindlecast2021/08/31.Form1.PushButton6_Click ";
constexpr std::string_view kPushButton8Location =
    "in Brindlecast2021/08/31.Form1.PushButton8_Click ";
constexpr std::string_view kPushButton9Location =
    "in Brindlecast2021/08/31.Form1.PushButton9_Click ";
constexpr std::string_view kPushButton10Location =
    "in Brindlecast2021/08/31.Form1.PushButton10_Click ";

// The pictures recognition reads, by the names they usually have.
constexpr char kPicturePatterns[] = "*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.gif;*.webp";

// Every kind of document the readers take first (pictures too when they are read), then
// the Word documents alone, then all.
std::string DocumentFilter(bool pictures) {
  // Without pictures, `every` is just the readers' patterns. With pictures, `;*.png;*.jpg;...` is
  // appended. The result holds three filter pairs: what the readers take, the Word documents, and
  // all files.
  const std::string every =
      DocumentKindPatterns() + (pictures ? ";" + std::string(kPicturePatterns) : "");
  return "Documents Quillomar Reads (" + every + ")|" + every + "|" + kWordDocumentsFilter +
         "|All Files (*.*)|*.*";
}

// `file_name` with its extension replaced by (or given) `extension`.
std::string WithExtension(const std::string& file_name, std::string_view extension) {
  // For example, "out.csv" with ".txt" becomes "out.txt", and "report" becomes "report.txt". A
  // path ending in a separator has an empty filename and comes back unchanged.
  std::filesystem::path path(file_name);
  if (path.filename().empty()) return file_name;  // a bare folder: nothing to swap
  path.replace_extension(extension);
  return path.string();
}

}  // namespace

// The result of `Yield` is dropped. The loaders and writers this hook is given only need events to
// be processed, not to be asked whether to stop.
YieldHook Form1::Yielder() {
  return [this] { yield_.Yield(); };
}

// Returns the message box's answer, such as `kAnswerYes`, with the window's title on the box.
int Form1::Ask(const std::string& text, int style) {
  return services_.message_box.Show(text, style, application_title_);
}

void Form1::AppendDocuments(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) ListView1->Add(path);
}

// The dialog is shared with the saves, so every field this command relies on is set again before
// the dialog is shown.
void Form1::PushButton1_Click() {
  Guard guard(report_, kPushButton1Location);
  FileDialog& dialog = services_.common_dialog;
  // Clearing the name first is what lets an empty name after `ShowOpen` mean that the dialog was
  // cancelled.
  guard.Step(100, [&] { dialog.file_name.clear(); });
  guard.Step(102, [&] { dialog.flags = kCommonDialogFlags; });
  guard.Step(104, [&] {
    dialog.dialog_title = "Add File(s) - Use Ctrl & Shift to select multiple files";
  });
  guard.Step(106, [&] { dialog.filter = DocumentFilter(scanned_pages_->isChecked()); });
  // Only a buffer-too-small failure, raised when too many files are chosen, is turned into a
  // message. Any other failure is rethrown to the guard.
  bool too_many = false;
  guard.Step(108, [&] {
    try {
      dialog.ShowOpen();
    } catch (const Failure& failure) {
      if (failure.number() != FileDialog::kBufferTooSmall) throw;
      too_many = true;
    }
  });
  if (too_many) {
    Ask(kTooManyFiles, kOkOnly);
    return;
  }
  if (dialog.file_name.empty()) return;  // 110: cancelled
  // A multi-select answer is the folder and then each name, separated by NULs. For example,
  // "C:\d\0a.doc\0b.doc" gives {"C:\d", "a.doc", "b.doc"}. A single file gives one part holding
  // its full path.
  std::vector<std::string> parts;
  guard.Step(112, [&] {
    std::string_view rest = dialog.file_name;
    for (std::size_t nul; (nul = rest.find('\0')) != std::string_view::npos;
         rest.remove_prefix(nul + 1))
      parts.emplace_back(rest.substr(0, nul));
    parts.emplace_back(rest);
  });
  if (parts.size() == 1) {
    guard.Step(116, [&] { ListView1->Add(parts[0]); });  // one file: its full path as returned
  } else {
    // Several files: the folder first, then the names.
    for (std::size_t i = 1; i < parts.size(); ++i)
      guard.Step(132, [&] { ListView1->Add(NormalizePath(parts[0] + kPathSeparator + parts[i])); });
  }
  ShowListCounts();
}

// The extension asked for last time is offered as the default, with "doc" the first time. An empty
// answer ends the command without storing anything.
void Form1::PushButton4_Click() {
  Guard guard(report_, kPushButton4Location);
  Settings& settings = services_.settings;
  std::string extension;
  guard.Step(100, [&] {
    extension = services_.input_box.Ask(kExtensionPrompt, application_title_,
                                        settings.ReadSetting("Extension", "doc"));
    if (!extension.empty()) settings.WriteSetting("Extension", extension);
  });
  if (extension.empty()) return;  // 102
  std::string folder;
  guard.Step(104, [&] {
    last_folder_ = settings.ReadSetting("LastFolder");
    folder = services_.folder_browser.BrowseForFolder("Please select folder:", last_folder_);
  });
  if (folder.empty()) return;  // 106
  guard.Step(333, [&] { last_folder_ = folder; });
  guard.Step(334, [&] { settings.WriteSetting("LastFolder", folder); });
  // The scope is entered before the hourglass is shown, so `IsBusy` stays true for the whole scan,
  // which keeps Clear List from emptying the list meanwhile.
  BusyScope busy(*this);
  guard.Step(108, [&] { SetMousePointer(kHourglass); });
  ShowStatus(QStringLiteral("Scanning %1 ...").arg(QString::fromStdString(folder)));
  long folders_seen = 0;
  std::vector<std::string> found;
  guard.Step(110, [&] {
    found = ScanFolderForDocuments(
        folder, extension, report_,
        [&] {
          // The walk yields about three times per folder: when it looks the folder
          // up, lists it under its parent and collects it.
          if (++folders_seen % 48 == 0)
            ShowStatus(QStringLiteral("Scanning %1: about %2 folders seen")
                           .arg(QString::fromStdString(folder))
                           .arg(Grouped(folders_seen / 3)));
          yield_.Yield();
        },
        kPushButton4Location,
        [this](const std::string& left_out, const std::string& reason) {
          AddUnreadable(left_out, reason);
        });
  });
  // When `yield_` reports that it is ending, the command stops here, before anything found is
  // listed.
  if (yield_.ending()) return;
  guard.Step(126, [&] { AppendDocuments(found); });
  ShowStatus(QStringLiteral("Folder scan: %1 added, %2 listed")
                 .arg(Counted(long(found.size()), "file", "files"),
                      Counted(ListView1->Count(), "document", "documents")));
  guard.Step(130, [&] { SetMousePointer(kDefaultPointer); });
}

void Form1::PushButton3_Click() {
  Guard guard(report_, kPushButton3Location);
  guard.Step(100, [&] {
    // While a run or scan is busy, the document list is left intact, because the run reads
    // documents from it by index through `DocumentPath`.
    if (!IsBusy()) ListView1->Clear();
  });
  ShowListCounts();
}

void Form1::PushButton8_Click() {
  Guard guard(report_, kPushButton8Location);
  guard.Step(100, [&] {
    // The loader is given the paths already listed and the yield hook. Whatever it returns is
    // appended in order.
    AppendDocuments(LoadSampleList(services_.settings, ListView1->Texts(), Yielder()));
    if (Ask(kOpenSampleFolderQuestion, kYesNo) == kAnswerYes) {
      const std::string folder = SampleFolder(services_.program_folder);
      // Without a file browser the request goes nowhere: the user learns where they are.
      if (!services_.open_folder(folder)) Ask(kFolderNotOpened + folder, kOkOnly);
    }
  });
  guard.Step(110, [&] { lengths_.SetTickState(5, kTicked); });
  guard.Step(112, [&] { lengths_.SetTickState(6, kTicked); });
  ShowListCounts();
}

// The shared dialog keeps the last name it returned, whether from an add or a save. Step 100
// reshapes that name before the dialog is shown.
bool Form1::SaveDialog(std::string& file_name, Guard& guard, std::string_view extension,
                       const char* filter) {
  FileDialog& dialog = services_.common_dialog;
  guard.Step(100, [&] {
    dialog.flags = kCommonDialogFlags;
    dialog.dialog_title = "Save";
    dialog.filter = filter != nullptr ? filter : kSaveFilter;
    // The last name comes back with this format's extension, so that Enter never offers
    // to replace a file of another format (several names from an add offer none).
    if (dialog.file_name.find('\0') != std::string::npos) dialog.file_name.clear();
    // For example, after saving "out.csv", a text save offers "out.txt".
    if (!dialog.file_name.empty()) dialog.file_name = WithExtension(dialog.file_name, extension);
  });
  guard.Step(102, [&] {
    dialog.ShowSave();
    file_name = dialog.file_name;
  });
  if (file_name.empty()) return false;
  // A name typed without an extension gets the format's, so that it opens as one.
  if (std::filesystem::path(file_name).extension().empty()) file_name += extension;
  return true;
}

void Form1::PushButton6_Click() {
  Guard guard(report_, kPushButton6Location);
  std::string file_name;
  if (!SaveDialog(file_name, guard, kTextExtension)) return;
  // The writer captures `file_name` by reference. It is still alive, because
  // `SaveResultsAfterAsking` returns before this command ends.
  SaveResultsAfterAsking(guard, file_name, [&](const ListModel& results) {
    return SaveListviewProperlySpaced(results, file_name, report_, Yielder());
  });
}

// Asks before replacing an existing file, then writes a snapshot of the results with the
// hourglass showing and the outcome in the status bar (checkpoints 104 to 110).
void Form1::SaveResultsAfterAsking(Guard& guard, const std::string& file_name,
                                   const std::function<bool(const ListModel&)>& write) {
  // The answer starts as yes, so a file that does not exist yet is written without asking.
  int answer = kAnswerYes;
  guard.Step(104, [&] {
    if (IsFilePresent(file_name)) answer = Ask(OverwritePrompt(file_name), kYesNo);
  });
  if (answer != kAnswerYes) return;
  // If this save ends while another long command is still busy, the scope's destructor puts the
  // hourglass back after step 110 sets the arrow.
  BusyScope busy(*this);
  guard.Step(106, [&] { SetMousePointer(kHourglass); });
  ShowStatus(QStringLiteral("Saving %1 ...").arg(QString::fromStdString(file_name)));
  bool saved = false;
  guard.Step(108, [&] {
    // The results are taken once as a `ListModel` value. The row count in the status message comes
    // from this same value, not from the live list.
    const ListModel results = ListView2->ToModel();
    saved = write(results);
    if (saved) ShowSaved(long(results.RowCount()), file_name);
  });
  // When the write fails, the "Saving ..." text is cleared rather than left standing.
  if (!saved) ShowStatus(QString());
  guard.Step(110, [&] { SetMousePointer(kArrowPointer); });
}

// No existence check or "Saving" status is done here. Instead, the comma writer gets a callback
// that turns each of its prompts into a yes/no answer through `Ask`.
void Form1::PushButton2_Click() {
  Guard guard(report_, kPushButton2Location);
  std::string file_name;
  if (!SaveDialog(file_name, guard, kCommaExtension)) return;
  BusyScope busy(*this);
  guard.Step(104, [&] { SetMousePointer(kHourglass); });
  bool saved = false;
  guard.Step(106, [&] {
    const ListModel results = ListView2->ToModel();
    saved = SaveListviewAsCommaDelimToFile(
        results, file_name, report_,
        [this](const std::string& prompt) { return Ask(prompt, kYesNo) == kAnswerYes; }, Yielder());
    if (saved) ShowSaved(long(results.RowCount()), file_name);
  });
  guard.Step(108, [&] { SetMousePointer(kArrowPointer); });
}

void Form1::PushButton10_Click() {
  Guard guard(report_, kPushButton10Location);
  std::string file_name;
  // The workbook save passes its own filter. The text save passes none, so its dialog falls back
  // to `kSaveFilter`.
  if (!SaveDialog(file_name, guard, kWorkbookExtension, kWorkbookFilter)) return;
  SaveResultsAfterAsking(guard, file_name, [&](const ListModel& results) {
    return SaveListviewAsWorkbook(results, file_name, report_, Yielder());
  });
}

// The clipboard gets the same kind of `ListModel` value the saves use, taken when the command
// starts.
void Form1::PushButton5_Click() {
  Guard guard(report_, kPushButton5Location);
  guard.Step(
      100, [&] { CopyListviewToClipboard(ListView2->ToModel(), services_.clipboard, Yielder()); });
  guard.Step(102, [&] { Ask(kCopied, kOkOnly); });
}

void Form1::PushButton9_Click() {
  Guard guard(report_, kPushButton9Location);
  // For example: with no run going, the flag becomes false. During a run with 3 rows listed, it
  // becomes true. During a run with an empty list, it keeps whatever value an earlier clear in the
  // same run gave it.
  guard.Step(100, [&] {
    // Allowed during a run too; the numbers seen so far are then not listed again.
    results_cleared_in_run_ =
        ExtractionBusy() && (results_cleared_in_run_ || ListView2->Count() > 0);
    ListView2->Clear();
    // Clearing the results also empties the list of unreadable documents, so that both lists start
    // over together.
    ClearUnreadable();
  });
  ShowListCounts();
}

// `rows` is the row count of the snapshot that was written. The warning is added only while
// `results_cleared_in_run_` is set.
void Form1::ShowSaved(long rows, const std::string& file_name) {
  QString text = QStringLiteral("Saved %1 to %2")
                     .arg(Counted(rows, "number", "numbers"), QString::fromStdString(file_name));
  if (results_cleared_in_run_)
    text += QStringLiteral(
        " (not every number the last run found: the results were cleared "
        "during the run)");
  ShowStatus(text);
}

// Both counts are read from the live lists each time, so this also reflects removals made outside
// the commands.
void Form1::ShowListCounts() {
  ShowStatus(QStringLiteral("%1 listed, %2 in the results")
                 .arg(Counted(ListView1->Count(), "document", "documents"),
                      Counted(ListView2->Count(), "number", "numbers")));
}

}  // namespace quillomar
