// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/ExtractionRun.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "finder/SeenNumbers.h"
#include "run/ReaderProcess.h"

namespace quillomar {

namespace {

// How long one wait for a document read ahead may keep the window's events waiting.
constexpr std::chrono::milliseconds kReadWait{10};

}  // namespace

ReadResult ReadHere(const std::string& path, DocumentParts parts, const ReadWatch& /*watch*/) {
  return GetWordDocumentText(path, parts);
}

void ExtractionRun::Run(ExtractionWindow& window) {
  Guard guard(report_, kExtractionLocation);
  guard.SetCheckpoint(100);
  if (busy_) return;  // 102: a second click while running does nothing
  busy_ = true;       // 104
  struct BusyReset {  // every way out of the run clears the flag
    bool& busy;
    ~BusyReset() { busy = false; }
  } reset{busy_};

  guard.Step(106, [&] { window.ShowHourglass(); });
  bool has_documents = true;
  guard.Step(108, [&] { has_documents = window.DocumentCount() > 0; });
  if (!has_documents) {
    guard.Step(152, [&] { window.ShowMessage("No files added."); });
  } else {
    bool stop = false;
    guard.Step(110, [&] { stop = window.WarnIfWordRunning(); });
    if (!stop) {
      const Outcome outcome = ReadEveryDocument(window, guard);
      if (outcome == Outcome::kEnding) return;  // the program is ending
      if (outcome == Outcome::kFinished) guard.Step(150, [&] { window.ShowMessage("Done."); });
    }
  }
  guard.Step(154, [&] { window.RestorePointer(); });
  guard.SetCheckpoint(156);
}

ExtractionRun::Outcome ExtractionRun::ReadEveryDocument(ExtractionWindow& window, Guard& guard) {
  // The extractor yields once per number word; the window throttles its yields, and once
  // the program is ending they do nothing, so the extractor simply finishes its text.
  bool ending = false;
  std::unique_ptr<NumberFinder> finder;
  guard.Run([&] {
    finder = MakeNumberFinder(window.ChosenFinder(), options_, report_, [&] {
      if (!ending) ending = !window.Yield();
    });
  });
  if (!finder) return Outcome::kFinished;  // reported; nothing can be found
  guard.SetCheckpoint(112);
  SeenNumbers seen;
  guard.Step(114, [&] {
    std::vector<std::string> headers{"Results"};
    for (std::string& header : finder->ExtraColumns()) headers.push_back(std::move(header));
    window.SetResultColumns(headers);
    window.ClearResults();
  });
  int count = 0;
  guard.Step(116, [&] { count = window.DocumentCount(); });
  // The paths as they stand now are read ahead; an entry whose text changes before its
  // turn (the reordering gesture) is read again from its new path.
  std::vector<std::string> paths;
  for (int index = 1; index <= count; ++index) {
    std::string path;
    guard.Run([&] { path = window.DocumentPath(index); });
    paths.push_back(std::move(path));
  }
  DocumentParts parts = DocumentParts::kMain;
  guard.Run([&] { parts = window.ChosenParts(); });
  ReadAhead ahead(
      paths,
      [this, parts](const std::string& path, const ReadWatch& watch) {
        return read_text_(path, parts, watch);
      },
      read_threads_, 0, finder.get(), ReadAhead::kDefaultMaxBytes, document_time_);
  RunProgress progress{.count = count};
  for (int index = 1; index <= count; ++index) {
    guard.SetCheckpoint(118);
    if (ending || !window.Yield()) return Outcome::kEnding;
    if (window.StopRequested()) {
      guard.Step(118, [&] { window.ShowStopped(progress); });
      return Outcome::kStopped;
    }
    guard.Step(120, [&] { window.ShowHourglass(); });
    std::string path;
    guard.Step(122, [&] { path = window.DocumentPath(index); });
    guard.Step(124, [&] { window.ShowReading(index, count, path); });
    guard.Step(126, [&] { window.ShowHourglass(); });
    std::optional<AheadDocument> document;
    bool stopped = false;
    guard.Step(128, [&] {
      std::optional<PagesRead> shown_pages;
      while (!(document = ahead.TryTake(index - 1, path, kReadWait))) {
        if (!window.Yield()) {
          ending = true;
          return;
        }
        if ((stopped = window.StopRequested())) return;  // no waiting for a slow document
        if (std::optional<PagesRead> pages = ahead.PagesOf(index - 1);
            pages && pages != shown_pages) {
          window.ShowPages(index, count, path, *pages);
          shown_pages = pages;
        }
      }
      for (const std::string& note : document->notes) window.NoteReaderSaid(path, note);
      if (document->ok()) return;
      ++progress.unreadable;
      // The reason names its document: a box among many must say which one it is about.
      if (window.NoteUnreadable(path, document->failure))
        throw Failure(path + ": " + document->failure);
    });
    if (ending) return Outcome::kEnding;
    if (stopped) {
      guard.Step(128, [&] { window.ShowStopped(progress); });
      return Outcome::kStopped;
    }
    guard.Step(130, [&] { window.ShowHourglass(); });
    std::vector<FoundNumber> numbers;
    // A document that could not be read counts as an empty text.
    guard.Step(132, [&] {
      numbers = document ? NewNumbers(*finder, *document, seen) : finder->FindNumbers({}, seen);
    });
    if (ending) return Outcome::kEnding;
    guard.Step(134, [&] { window.ShowHourglass(); });
    for (const FoundNumber& number : numbers) {
      guard.SetCheckpoint(138);
      if (!window.Yield()) return Outcome::kEnding;
      if (guard.Step(140, [&] {
            if (number.columns.empty())
              window.AppendResult(number.written);
            else
              window.AppendResultRow(number.written, number.columns);
          }))
        ++progress.found;
      guard.SetCheckpoint(142);
    }
    progress.done = index;
    guard.Step(144, [&] {
      window.ShowHourglass();
      window.ShowFound(progress);
    });
    guard.SetCheckpoint(146);
  }
  guard.SetCheckpoint(148);  // the run's SeenNumbers ends with this scope
  return Outcome::kFinished;
}

}  // namespace quillomar
