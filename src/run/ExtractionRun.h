// SPDX-License-Identifier: GPL-3.0-or-later
// The extraction run behind "Start Extracting": every listed document in list order is
// read, its phone numbers are found, and each number not seen earlier in the run becomes
// a row of the results list. The window supplies the lists, the pointer, the messages,
// the yield to its event loop and the user's request to stop; the run holds the busy
// flag.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorReport.h"
#include "finder/NumberFinder.h"
#include "finder/PhoneLengthOptions.h"
#include "readers/DocumentParts.h"
#include "run/ReadAhead.h"
#include "run/ReaderProcess.h"
#include "run/WordTextSource.h"

namespace quillomar {

inline constexpr std::string_view kExtractionLocation =
    "in Brindlecast2021/08/31.Form1.PushButton7_Click ";

// How far a run has come: documents taken in turn, of them those that could not be
// read, and the rows listed so far.
struct RunProgress {
  int done = 0;
  int count = 0;
  int unreadable = 0;
  long found = 0;
};

// What the run sees of the window.
class ExtractionWindow {
 public:
  virtual ~ExtractionWindow() = default;
  virtual int DocumentCount() const = 0;
  virtual std::string DocumentPath(int index) const = 0;  // 1-based
  virtual void ClearResults() = 0;
  virtual void AppendResult(const std::string& number) = 0;
  // How the run finds numbers; asked once at its start.
  virtual FinderChoice ChosenFinder() const { return {}; }
  // Which parts of each document the run reads; asked once at its start.
  virtual DocumentParts ChosenParts() const { return DocumentParts::kMain; }
  // The results list's headers for this run: "Results", then the finder's extra columns.
  virtual void SetResultColumns(const std::vector<std::string>& /*headers*/) {}
  // A row with the cells of the extra columns; a window that shows none lists the number.
  virtual void AppendResultRow(const std::string& number,
                               const std::vector<std::string>& /*cells*/) {
    AppendResult(number);
  }
  virtual void ShowHourglass() = 0;
  virtual void RestorePointer() = 0;
  virtual void ShowMessage(const std::string& text) = 0;  // OK only, the application title
  // True when a word processor is running and the user chose not to go on.
  virtual bool WarnIfWordRunning() = 0;
  // Lets pending events through. False once the program is ending: the run must then
  // stop at once without touching the window again.
  virtual bool Yield() = 0;
  // The document whose numbers follow, for the status line; `index` is 1-based.
  virtual void ShowReading(int /*index*/, int /*count*/, const std::string& /*path*/) {}
  // How far through its pages the reading of that document is, while it is slow enough
  // to tell (scanned pages).
  virtual void ShowPages(int /*index*/, int /*count*/, const std::string& /*path*/,
                         const PagesRead& /*pages*/) {}
  virtual void ShowFound(const RunProgress& /*progress*/) {}
  // A document that could not be read and why. True when the run should also report it
  // in the error box.
  virtual bool NoteUnreadable(const std::string& /*path*/, const std::string& /*reason*/) {
    return true;
  }
  // What a document's reader said while reading it (a library's warning), a line at a
  // time; the document may still have been read.
  virtual void NoteReaderSaid(const std::string& /*path*/, const std::string& /*note*/) {}
  // Asked after each yield between documents: true ends the run there, keeping the rows
  // listed so far, and the run then calls ShowStopped instead of saying "Done.".
  virtual bool StopRequested() { return false; }
  virtual void ShowStopped(const RunProgress& /*progress*/) {}
};

// Reads the `parts` of one document: its text or the reason it cannot be read. Called on
// worker threads (the run reads ahead), so it must not touch the window. The watch stops
// a reading the run no longer wants and hears of its pages.
using DocumentTextSource =
    std::function<ReadResult(const std::string& path, DocumentParts parts, const ReadWatch& watch)>;

// Reads in this process, where a reading is short: the watch is not needed.
ReadResult ReadHere(const std::string& path, DocumentParts parts, const ReadWatch& watch);

class ExtractionRun {
 public:
  // `read_threads` workers read documents ahead of the extraction; 0 reads each one on
  // the calling thread when its turn comes.
  ExtractionRun(const PhoneLengthOptions& options, ErrorReport& report,
                DocumentTextSource read_text = ReadHere,
                unsigned read_threads = ReadAhead::DefaultThreads())
      : options_(options),
        report_(report),
        read_text_(std::move(read_text)),
        read_threads_(read_threads) {}

  // One run over the window's document list. Returns at once when a run is going.
  void Run(ExtractionWindow& window);

  bool ExtractionBusy() const { return busy_; }

  // One document's time, reading and finding its numbers, from the next run on: the time
  // its reader processes were given.
  void SetDocumentTime(std::chrono::milliseconds time) { document_time_ = time; }

 private:
  enum class Outcome { kFinished, kStopped, kEnding };
  // The document loop.
  Outcome ReadEveryDocument(ExtractionWindow& window, Guard& guard);

  const PhoneLengthOptions& options_;
  ErrorReport& report_;
  const DocumentTextSource read_text_;
  const unsigned read_threads_;
  std::chrono::milliseconds document_time_ = ReaderLimits{}.timeout;
  bool busy_ = false;
};

}  // namespace quillomar
