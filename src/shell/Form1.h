// SPDX-License-Identifier: GPL-3.0-or-later
// Form1, the program's one window: the document list, the phone-length boxes, the
// results list and the nine command buttons. It wires its widgets to the engine, the
// document-list helpers, the output writers and the platform services, and little else.
#pragma once

#include <QCursor>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <array>
#include <functional>
#include <optional>

#include "finder/NumberFinder.h"
#include "finder/Phone.h"
#include "finder/PhoneLengthOptions.h"
#include "output/ListModel.h"
#include "run/ExtractionRun.h"
#include "run/WordTextSource.h"
#include "shell/EventYield.h"
#include "shell/Form1Services.h"
#include "shell/MessageBoxErrorReport.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QGroupBox;
class QLabel;
class QPushButton;

namespace quillomar {

class MoreCountries;

class ListView;

// The window pointer values.
enum WindowPointer : int {
  kDefaultPointer = 0,
  kArrowPointer = 1,
  kHourglass = 11,
  kHandPointer = 99
};

class Form1 : public QMainWindow, private ExtractionWindow, private WordPrompt {
  Q_OBJECT

 public:
  explicit Form1(Form1Services services, QWidget* parent = nullptr);
  ~Form1() override;

  // The start-up procedure, run before the window is shown. False when the program must
  // end (no document reader can be started).
  bool Form_Load();

  // The commands, one per button.
  void PushButton1_Click();  // Add Word File(s)
  void PushButton4_Click();  // Add All Word File(s) In Folder
  void PushButton3_Click();  // Clear List
  void PushButton8_Click();  // Load Sample/Example Files
  void PushButton7_Click();  // Start Extracting
  void PushButton6_Click();  // Save Results As Text File
  void PushButton2_Click();  // Save As Comma Delimited
  void PushButton5_Click();  // Copy Results To Clipboard
  void PushButton9_Click();  // Clear Results

  // Save As Excel Workbook, beside the two other saves.
  void PushButton10_Click();
  // Esc or the status bar's "Stop": ends a run at its next yield.
  void RequestStop();
  // Lists documents as given and every file of each folder's tree, as a drop of them
  // does; the program's command line comes this way too.
  void AddPaths(const std::vector<std::string>& paths);

  int MousePointer() const { return mouse_pointer_; }
  void SetMousePointer(int pointer);
  bool ExtractionBusy() const { return run_.ExtractionBusy(); }
  const std::string& ApplicationTitle() const { return application_title_; }
  const PhoneLengthModel& PhoneLengths() const { return lengths_; }
  const FinderChoice& Finder() const { return finder_choice_; }
  bool HasHandPointer() const { return hand_cursor_.has_value(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Layout and appearance.
  void BuildWidgets();
  void ApplyDesignFonts();
  QPushButton* AddButton(const char* name, const char* caption);
  void ApplySkin();
  void LoadHandPointer();
  void SetApplicationTitle();
  // Accessible names and descriptions of the controls (Form1Accessibility.cpp).
  void DescribeForScreenReaders();

  // The check boxes and the options they show.
  void ShowTickState(int index, int state);
  void Check1_Click(int index);
  // The ticks beside the lengths: "Show documents", the message for each unreadable
  // document and the parts of documents read, restored at start and stored at each click.
  QCheckBox* AddOptionTick(const char* name, const char* caption);
  void RestoreOptionTicks(Guard& guard);
  void OptionTick_Click(QCheckBox* box, const char* key);
  void ShowDocumentsColumn(bool shown);
  void RestoreWindowGeometry();
  void StoreWindowGeometry();

  // The finder choice: digit counts or phone numbers of a country.
  QLayout* BuildMatchChoice();
  void ShowFinderChoice();
  // The results' columns for the chosen finder, while the list is empty.
  void ShowColumnsOfChoice();
  void Match_Click(MatchMode mode);
  void Country_Click(int index);
  void MoreCountries_Changed();
  void StoreCountries(const std::string& first);
  // Phone mode's columns Context and Type, shown on request.
  void PhoneColumnTick_Click();

  // Lists: drop, removals, pointer feedback and the reordering gesture.
  void WireLists();
  bool AcceptsDrop(const QMimeData* data) const;
  void ListView1_OLEDragDrop(const QMimeData* data);
  void ListView1_DblClick();
  void ListView2_DblClick();
  void ListView1_KeyDown(int key);
  void ListView2_KeyDown(int key);
  void RemoveSelected(ListView& list);
  void MoveSelectedDocuments(int step);  // -1 up, +1 down
  void CopySelectedResults();
  // The list of documents the last run could not read.
  void AddUnreadable(const std::string& path, const std::string& reason);
  void ClearUnreadable();
  void CopyUnreadable();
  void ListView1_MouseDown(QMouseEvent* event);
  bool ListView1_MouseMove(QMouseEvent* event);
  void ListView1_MouseUp();
  void ScrollNearBandEdge(int entry, double screen_y);
  void PointerOver(QObject* watched);

  // Busy state shared by the long commands.
  bool IsBusy() const { return mouse_pointer_ == kHourglass || busy_depth_ > 0; }
  // Marks a long command (run, scan, save, folder drop) for its whole length. When it
  // ends inside another long command, the hourglass of the outer one comes back.
  class BusyScope {
   public:
    explicit BusyScope(Form1& form) : form_(form) { ++form_.busy_depth_; }
    ~BusyScope() {
      if (--form_.busy_depth_ > 0) form_.SetMousePointer(kHourglass);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    Form1& form_;
  };
  void AppendDocuments(const std::vector<std::string>& paths);
  YieldHook Yielder();
  int Ask(const std::string& text, int style);
  void ShowStatus(const QString& text);
  void ShowListCounts();
  // "Saved N numbers to FILE", with a warning when the list lacks numbers of its run.
  void ShowSaved(long rows, const std::string& file_name);
  // The shared dialog as a save dialog for files with `extension` (".txt"); `filter`
  // nullptr gives the text files' filter. False when cancelled.
  bool SaveDialog(std::string& file_name, Guard& guard, std::string_view extension,
                  const char* filter = nullptr);
  void SaveResultsAfterAsking(Guard& guard, const std::string& file_name,
                              const std::function<bool(const ListModel&)>& write);

  // ExtractionWindow
  int DocumentCount() const override;
  std::string DocumentPath(int index) const override;
  void ClearResults() override;
  void AppendResult(const std::string& number) override;
  FinderChoice ChosenFinder() const override { return finder_choice_; }
  // The languages scanned pages are recognised in ("eng+deu"), or empty when they are not
  // to be read.
  std::string ChosenOcrLanguages() const;
  DocumentParts ChosenParts() const override;
  void SetResultColumns(const std::vector<std::string>& headers) override;
  void AppendResultRow(const std::string& number, const std::vector<std::string>& cells) override;
  void ShowHourglass() override { SetMousePointer(kHourglass); }
  void RestorePointer() override { SetMousePointer(kDefaultPointer); }
  void ShowMessage(const std::string& text) override;
  bool WarnIfWordRunning() override;
  bool Yield() override { return yield_.Yield(); }
  void ShowReading(int index, int count, const std::string& path) override;
  void ShowPages(int index, int count, const std::string& path, const PagesRead& pages) override;
  void ShowFound(const RunProgress& progress) override;
  bool NoteUnreadable(const std::string& path, const std::string& reason) override;
  void NoteReaderSaid(const std::string& path, const std::string& note) override;
  bool StopRequested() override { return stop_requested_; }
  void ShowStopped(const RunProgress& progress) override;

  // WordPrompt
  bool AskYesNo(const std::string& text) override;
  void Tell(const std::string& text) override;

  Form1Services services_;
  MessageBoxErrorReport report_;
  PhoneLengthModel lengths_;
  FinderChoice finder_choice_;
  ExtractionRun run_;
  EventYield yield_;
  std::string application_title_;
  int mouse_pointer_ = kDefaultPointer;
  int busy_depth_ = 0;
  std::optional<QCursor> hand_cursor_;
  std::string last_folder_;
  std::string current_document_;  // the document whose numbers the run is listing
  int document_column_ = 0;       // the results' "Document" column (1-based), always last
  bool stop_requested_ = false;
  // Clear Results emptied a list of this run's numbers while the run went on: the list
  // lacks numbers the run found, and the saves say so.
  bool results_cleared_in_run_ = false;
  // "Do not show this again during this run" was ticked on an unreadable document's box.
  bool unreadable_boxes_off_ = false;

  // The reordering gesture of the document list.
  bool reorder_active_ = false;
  QPersistentModelIndex dragged_entry_;

  QWidget* client_ = nullptr;  // the controls, inside a scroll area
  ListView* ListView1 = nullptr;
  ListView* ListView2 = nullptr;
  ListView* unreadable_list_ = nullptr;
  QLabel* unreadable_caption_ = nullptr;
  QCheckBox* show_documents_ = nullptr;
  QCheckBox* unreadable_messages_ = nullptr;
  QCheckBox* every_part_ = nullptr;
  QCheckBox* scanned_pages_ = nullptr;
  QPushButton* stop_button_ = nullptr;
  QGroupBox* Frame1 = nullptr;
  std::array<QCheckBox*, PhoneLengthOptions::kCount> Check1{};
  QRadioButton* MatchDigits = nullptr;
  QRadioButton* MatchPhone = nullptr;
  QComboBox* Country = nullptr;
  MoreCountries* more_countries_ = nullptr;
  QCheckBox* show_context_ = nullptr;
  QCheckBox* show_type_ = nullptr;
  std::array<QPushButton*, 11> buttons_{};  // PushButtonN at index N (index 0 unused)
};

}  // namespace quillomar
