// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/ExtractionRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "base/RecordingErrorReport.h"

namespace quillomar {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A window whose lists are vectors; it records messages and pointer changes.
class FakeWindow : public ExtractionWindow {
 public:
  int DocumentCount() const override { return static_cast<int>(documents.size()); }
  std::string DocumentPath(int index) const override { return documents.at(index - 1); }
  void ClearResults() override { results.clear(); }
  void AppendResult(const std::string& number) override { results.push_back(number); }
  void ShowHourglass() override { hourglass = true; }
  void RestorePointer() override { hourglass = false; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool WarnIfWordRunning() override { return word_running_stop; }
  bool Yield() override {
    ++yields;
    if (on_yield) on_yield();
    return !ending;
  }
  void ShowReading(int index, int count, const std::string& path) override {
    progress.push_back(std::to_string(index) + "/" + std::to_string(count) + " " + path);
  }
  void ShowFound(const RunProgress& now) override { last = now; }
  bool NoteUnreadable(const std::string& path, const std::string& reason) override {
    unreadable.push_back(path + " | " + reason);
    return box_for_unreadable;
  }
  void NoteReaderSaid(const std::string& path, const std::string& note) override {
    said.push_back(path + " | " + note);
  }
  bool StopRequested() override { return stop_before && progress.size() == stop_before; }
  void ShowStopped(const RunProgress& now) override {
    stopped = true;
    last = now;
  }
  DocumentParts ChosenParts() const override { return parts; }

  std::vector<std::string> documents, results, messages, progress, unreadable, said;
  bool hourglass = false, word_running_stop = false, ending = false;
  bool box_for_unreadable = true, stopped = false;
  std::size_t stop_before = 0;  // stop once this many documents were begun (0: never)
  DocumentParts parts = DocumentParts::kMain;
  RunProgress last;
  int yields = 0;
  std::function<void()> on_yield;
};

class ExtractionRunTest : public ::testing::Test {
 protected:
  ExtractionRunTest() {
    lengths.SetTickState(2, kTicked);  // 7 digits
    lengths.SetTickState(5, kTicked);  // 10 digits
  }
  // Every document has a footer, read only with the other parts.
  ReadResult Read(const std::string& path, DocumentParts parts) const {
    if (path.starts_with("warned")) {  // a reader's libraries warned, read or not
      ReadResult read = path.ends_with(".txt") ? ReadResult::Text("555-2468")
                                               : ReadResult::Failure("damaged document");
      read.notes = {"GLib: first warning", "GLib: second warning"};
      return read;
    }
    auto it = texts.find(path);
    if (it == texts.end()) return ReadResult::Failure("unsupported document format");
    if (parts == DocumentParts::kAll) return ReadResult::Text(it->second + "\rFax 555-7777\r");
    return ReadResult::Text(it->second);
  }

  PhoneLengthModel lengths;
  testing::RecordingErrorReport report;
  std::map<std::string, std::string> texts{
      {"a.txt", "Call 555-1234 or (555)123-4567 today"},
      {"b.txt", "Again 555-1234, new +1-555-987-6543 and 555.123.4568."},
      {"c.txt", "no numbers at all"},
  };
  ExtractionRun run{lengths, report,
                    [this](const std::string& path, DocumentParts parts, const ReadWatch&) {
                      return Read(path, parts);
                    }};
  FakeWindow window;
};

TEST_F(ExtractionRunTest, ListsEachNumberOnceInDocumentOrderAndSaysDone) {
  window.documents = {"a.txt", "c.txt", "b.txt"};
  window.results = {"old row"};
  run.Run(window);
  EXPECT_THAT(window.results, ElementsAre("555-1234", "(555)123-4567", "555.123.4568."));
  EXPECT_THAT(window.messages, ElementsAre("Done."));
  EXPECT_THAT(window.progress, ElementsAre("1/3 a.txt", "2/3 c.txt", "3/3 b.txt"));
  EXPECT_THAT(report.errors, IsEmpty());
  EXPECT_FALSE(window.hourglass);
  EXPECT_FALSE(run.ExtractionBusy());

  run.Run(window);  // a second run starts afresh and lists the same rows again
  EXPECT_THAT(window.results, ElementsAre("555-1234", "(555)123-4567", "555.123.4568."));
}

TEST_F(ExtractionRunTest, ReadsThePartsTheWindowChose) {
  window.documents = {"c.txt"};
  run.Run(window);
  EXPECT_THAT(window.results, IsEmpty());
  window.parts = DocumentParts::kAll;
  run.Run(window);
  EXPECT_THAT(window.results, ElementsAre("555-7777"));
}

TEST_F(ExtractionRunTest, EmptyListOrWordWarningLeavesTheResultsAlone) {
  window.results = {"kept"};
  run.Run(window);
  EXPECT_THAT(window.messages, ElementsAre("No files added."));

  window.messages.clear();
  window.documents = {"a.txt"};
  window.word_running_stop = true;
  run.Run(window);
  EXPECT_THAT(window.messages, IsEmpty());
  EXPECT_THAT(window.results, ElementsAre("kept"));
  EXPECT_FALSE(window.hourglass);
  EXPECT_FALSE(run.ExtractionBusy());
}

TEST_F(ExtractionRunTest, UnreadableDocumentIsReportedOnceAndTheRunGoesOn) {
  window.documents = {"a.txt", "c.txt", "broken.docx", "b.txt"};
  run.Run(window);
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0].description, "broken.docx: unsupported document format");
  EXPECT_EQ(report.errors[0].location, "in Brindlecast2021/08/31.Form1.PushButton7_Click ");
  EXPECT_EQ(report.errors[0].checkpoint, 128);
  EXPECT_THAT(window.results, ElementsAre("555-1234", "(555)123-4567", "555.123.4568."));
  EXPECT_THAT(window.messages, ElementsAre("Done."));
  EXPECT_THAT(window.unreadable, ElementsAre("broken.docx | unsupported document format"));
  EXPECT_EQ(window.last.done, 4);
  EXPECT_EQ(window.last.unreadable, 1);
  EXPECT_EQ(window.last.found, 3);
}

TEST_F(ExtractionRunTest, UnreadableDocumentsCanBeNotedWithoutABox) {
  window.documents = {"x.doc", "a.txt", "y.doc", "x.doc"};
  window.box_for_unreadable = false;
  run.Run(window);
  EXPECT_THAT(report.errors, IsEmpty());
  EXPECT_THAT(window.unreadable, ElementsAre("x.doc | unsupported document format",
                                             "y.doc | unsupported document format",
                                             "x.doc | unsupported document format"));
  EXPECT_EQ(window.last.unreadable, 3);
  EXPECT_THAT(window.messages, ElementsAre("Done."));
}

// What a reader said reaches the window with its document, read or not.
TEST_F(ExtractionRunTest, TheReadersWarningsReachTheWindowWithTheirDocument) {
  window.documents = {"a.txt", "warned.txt", "warned.doc"};
  window.box_for_unreadable = false;
  run.Run(window);
  EXPECT_THAT(window.said,
              ElementsAre("warned.txt | GLib: first warning", "warned.txt | GLib: second warning",
                          "warned.doc | GLib: first warning", "warned.doc | GLib: second warning"));
  EXPECT_THAT(window.unreadable, ElementsAre("warned.doc | damaged document"));
  EXPECT_THAT(window.results, ElementsAre("555-1234", "(555)123-4567", "555-2468"));
}

TEST_F(ExtractionRunTest, StopEndsTheRunBetweenDocumentsAndKeepsTheRows) {
  window.documents = {"a.txt", "b.txt", "c.txt"};
  window.stop_before = 1;  // asked after the first document was taken
  run.Run(window);
  EXPECT_TRUE(window.stopped);
  EXPECT_THAT(window.progress, ElementsAre("1/3 a.txt"));
  EXPECT_THAT(window.results, ElementsAre("555-1234", "(555)123-4567"));
  EXPECT_EQ(window.last.done, 1);
  EXPECT_EQ(window.last.count, 3);
  EXPECT_THAT(window.messages, IsEmpty());  // no "Done." after a stop
  EXPECT_FALSE(window.hourglass);
  EXPECT_FALSE(run.ExtractionBusy());
}

TEST_F(ExtractionRunTest, ClickDuringARunDoesNothingAndLateAdditionsWait) {
  window.documents = {"a.txt", "b.txt"};
  int nested_calls = 0;
  window.on_yield = [&] {
    if (nested_calls++ == 0) {
      EXPECT_TRUE(run.ExtractionBusy());
      run.Run(window);  // refused: no message, no rows cleared
      window.documents.push_back("c.txt");
    }
  };
  run.Run(window);
  EXPECT_THAT(window.messages, ElementsAre("Done."));
  EXPECT_THAT(window.progress, ElementsAre("1/2 a.txt", "2/2 b.txt"));
  EXPECT_THAT(window.results, ElementsAre("555-1234", "(555)123-4567", "555.123.4568."));
}

TEST_F(ExtractionRunTest, EndingProgramStopsTheRunAtOnce) {
  window.documents = {"a.txt", "b.txt", "c.txt"};
  window.on_yield = [&] { window.ending = window.progress.size() == 1; };
  run.Run(window);
  EXPECT_THAT(window.progress, ElementsAre("1/3 a.txt"));
  EXPECT_THAT(window.messages, IsEmpty());
  EXPECT_FALSE(run.ExtractionBusy());
}

TEST_F(ExtractionRunTest, NoTickedLengthListsNothingButStillReadsEverything) {
  for (int i = 0; i < PhoneLengthOptions::kCount; ++i) lengths.SetTickState(i, kUnticked);
  window.documents = {"a.txt", "b.txt"};
  run.Run(window);
  EXPECT_THAT(window.results, IsEmpty());
  EXPECT_EQ(window.progress.size(), 2u);
  EXPECT_THAT(window.messages, ElementsAre("Done."));
}

}  // namespace
}  // namespace quillomar
