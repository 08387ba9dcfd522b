// SPDX-License-Identifier: GPL-3.0-or-later
// "Start Extracting" through the window: the road of one run over real documents, a
// second run, a document that cannot be read, the busy rules while a run yields, and
// closing the window in the middle of a run.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTimer>
#include <condition_variable>
#include <mutex>
#include <sstream>

#include "Form1Fixture.h"
#include "run/ReaderPool.h"

namespace quillomar::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const std::string kFixtures = QUILLOMAR_FIXTURES;

TEST_F(Form1Test, RoadOfOneRunOverDocumentsOfEveryFormat) {
  Start();
  const std::string plain_a = Write("letters/a.txt", "Call 555-1234 or (555)123-4567 today\r\n");
  Write("letters/b.txt", "Again 555-1234, new +1-555-987-6543 and 555.123.4568.\r\n");
  // Two plain documents picked together, then one document of each other format.
  dialog.answers = {documents + "/letters" + '\0' + "a.txt" + '\0' + "b.txt"};
  Click("PushButton1");
  EXPECT_EQ(dialog.dialog_title, "Add File(s) - Use Ctrl & Shift to select multiple files");
  // First every kind the readers take, then the Word documents as before, then all.
  const std::string every =
      "*.docx;*.docm;*.dotx;*.dotm;*.doc;*.dot;*.rtf;*.odt;*.ott;*.fodt;*.xml;*.pdf;*.htm;"
      "*.html;*.mht;*.mhtml;*.wpd;*.wp;*.wp5;*.wp6;*.wps;*.wri;*.abw;*.txt";
  EXPECT_EQ(dialog.filter, "Documents Quillomar Reads (" + every + ")|" + every +
                               "|Word Documents (*.do*;*.pdf;*.htm;*.html;*.mht;*.mhtml)|*.do*;"
                               "*.pdf;*.htm;*.html;*.mht;*.mhtml|All Files (*.*)|*.*");
  EXPECT_EQ(dialog.flags, 2621953);
  const std::vector<std::string> fixtures = {"doc/table.doc", "ooxml/hyperlinks.docx",
                                             "odf/tracked-changes.odt", "rtf/deleted.rtf"};
  for (const std::string& fixture : fixtures) {
    dialog.answers = {kFixtures + "/" + fixture};
    Click("PushButton1");
  }
  ASSERT_EQ(Texts("ListView1").size(), 6u);
  EXPECT_EQ(Texts("ListView1")[0], plain_a);
  form->findChild<QCheckBox*>("Check1_2")->click();  // 7 digits

  Click("PushButton7");

  // The 7- and 10-digit numbers of the documents, in list order, each once (a.txt, b.txt,
  // then the fixtures' texts: table.doc, hyperlinks.docx, tracked-changes.odt, deleted.rtf).
  const std::vector<std::string> expected = {"555-1234",      "(555)123-4567", "+1-555-987-6543",
                                             "555.123.4568.", "555-0100",      "555-0199",
                                             "555-0140",      "555-0120",      "555-0111"};
  EXPECT_THAT(Texts("ListView2"), ElementsAreArray(expected));
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].text, "Done.");
  EXPECT_EQ(box.shown[0].title, "Quillomar");
  EXPECT_EQ(box.shown[0].style, kOkOnly);
  EXPECT_EQ(form->MousePointer(), kDefaultPointer);
  EXPECT_FALSE(form->ExtractionBusy());
  EXPECT_EQ(form->statusBar()->currentMessage(),
            QStringLiteral("6 of 6 read: %1 numbers found").arg(expected.size()));

  // A second run first empties the results, then lists the same rows again.
  Click("PushButton7");
  EXPECT_THAT(Texts("ListView2"), ElementsAreArray(expected));
  EXPECT_THAT(box.Texts(), ElementsAre("Done.", "Done."));
}

TEST_F(Form1Test, UnreadableDocumentInTheMiddleIsReportedOnceAndTheRunGoesOn) {
  Start();
  dialog.answers = {Write("a.txt", "555-123-4567"),
                    kFixtures + "/refused-xml/no-office-document.docx",
                    Write("b.txt", "555-765-4321")};
  for (int i = 0; i < 3; ++i) Click("PushButton1");
  Click("PushButton7");
  EXPECT_THAT(Texts("ListView2"), ElementsAre("555-123-4567", "555-765-4321"));
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(box.shown[0].title, "Application Error");
  EXPECT_EQ(box.shown[0].text.rfind(kFixtures + "/refused-xml/no-office-document.docx: ZIP archive "
                                                "without a document\r\nin Brindlecast2021/08/31."
                                                "Form1.PushButton7_Click at line 128\r\r",
                                    0),
            0u);
  EXPECT_EQ(box.shown[1].text, "Done.");
  EXPECT_EQ(form->statusBar()->currentMessage(),
            "2 of 3 read, 1 could not be read: 2 numbers found");
}

// Documents read in reader processes: a reader that crashes takes only its document.
TEST_F(Form1Test, AReaderThatCrashesCostsOnlyItsDocument) {
  ReaderPool readers(QUILLOMAR_MISBEHAVING_READER, ReaderLimits{});
  Start(2, [&readers](const std::string& path, DocumentParts parts, const ReadWatch&) {
    return readers.Read(path, parts);
  });
  const std::string crash = Write("crash.txt", "MISBEHAVE-SEGV");
  dialog.answers = {Write("a.txt", "555-123-4567"), crash, Write("b.txt", "555-765-4321")};
  for (int i = 0; i < 3; ++i) Click("PushButton1");
  Click("PushButton7");
  EXPECT_THAT(Texts("ListView2"), ElementsAre("555-123-4567", "555-765-4321"));
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(box.shown[0].title, "Application Error");
  EXPECT_EQ(
      box.shown[0].text.rfind(crash + ": the reader stopped: crashed (segmentation fault)\r\n", 0),
      0u)
      << box.shown[0].text;
  EXPECT_EQ(box.shown[1].text, "Done.");
}

TEST_F(Form1Test, EmptyListSaysNoFilesAdded) {
  Start();
  Click("PushButton7");
  EXPECT_THAT(box.Texts(), ElementsAre("No files added."));
  EXPECT_EQ(form->MousePointer(), kDefaultPointer);
  EXPECT_FALSE(form->ExtractionBusy());
}

TEST_F(Form1Test, DocumentOpenInAnEditorAsksFirst) {
  Start();
  dialog.answers = {Write("a.txt", "555-123-4567")};
  Click("PushButton1");
  Write(".~lock.a.txt#", "");  // the document is open in an editor
  List("ListView2")->Add("earlier result");
  box.answers = {kAnswerNo, kAnswerYes};
  Click("PushButton7");  // No: the run ends quietly, the results stay
  EXPECT_THAT(Texts("ListView2"), ElementsAre("earlier result"));
  Click("PushButton7");  // Yes: the run goes on
  EXPECT_THAT(Texts("ListView2"), ElementsAre("555-123-4567"));
  ASSERT_EQ(box.shown.size(), 3u);
  EXPECT_EQ(
      box.shown[0].text.rfind("Word may be open. It is recommended that you close Word first.", 0),
      0u);
  EXPECT_EQ(box.shown[0].style, kYesNo);
  EXPECT_EQ(box.shown[0].title, "Quillomar");
  EXPECT_EQ(box.shown[2].text, "Done.");
  EXPECT_EQ(form->MousePointer(), kDefaultPointer);
}

TEST_F(Form1Test, EventsAreHandledWhileARunReads) {
  // Each read waits until the window has handled a timer event in the middle of the run,
  // after the read began: the run can only end if the window keeps handling its events
  // while it waits for documents. A read that waits in vain gives up after 30 s and the
  // test fails.
  std::mutex mutex;
  std::condition_variable handled;
  int busy_ticks = 0, reads_waited_in_vain = 0;
  Start(2, [&](const std::string& path, DocumentParts parts, const ReadWatch&) {
    {
      std::unique_lock lock(mutex);
      const int seen = busy_ticks;
      if (!handled.wait_for(lock, std::chrono::seconds(30), [&] { return busy_ticks > seen; }))
        ++reads_waited_in_vain;
    }
    return GetWordDocumentText(path, parts);
  });
  for (int i = 0; i < 4; ++i) {
    dialog.answers = {Write("d" + std::to_string(i) + ".txt", "555-000-000" + std::to_string(i))};
    Click("PushButton1");
  }
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    if (!form->ExtractionBusy()) return;
    std::lock_guard lock(mutex);
    ++busy_ticks;
    handled.notify_all();
  });
  ticker.start(1);
  Click("PushButton7");
  ticker.stop();
  EXPECT_EQ(reads_waited_in_vain, 0);
  EXPECT_THAT(Texts("ListView2"),
              ElementsAre("555-000-0000", "555-000-0001", "555-000-0002", "555-000-0003"));
}

TEST_F(Form1Test, CommandsThatRemoveAreRefusedDuringARunWhileAddingWorks) {
  int reads = 0;
  Start(0, [&](const std::string& path, DocumentParts parts, const ReadWatch&) {
    if (++reads == 2) {
      // In the middle of the run, as if the user clicked while it yields.
      EXPECT_TRUE(form->ExtractionBusy());
      EXPECT_EQ(form->MousePointer(), kHourglass);
      Click("PushButton3");  // Clear List: refused
      List("ListView2")->Select(1);
      QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
      QCoreApplication::sendEvent(List("ListView2"), &del);  // refused
      Click("PushButton7");                                  // a second run: refused without a word
      dialog.answers = {Write("late.txt", "555-999-8888")};
      Click("PushButton1");  // adding stays available; this run does not read it
    }
    return GetWordDocumentText(path, parts);
  });
  dialog.answers = {Write("a.txt", "555-123-4567"), Write("b.txt", "555-765-4321")};
  Click("PushButton1");
  Click("PushButton1");
  Click("PushButton7");
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(Texts("ListView1").size(), 3u);
  EXPECT_THAT(Texts("ListView2"), ElementsAre("555-123-4567", "555-765-4321"));
  EXPECT_THAT(box.Texts(), ElementsAre("Done."));
  // Once the run is over the same commands work.
  List("ListView2")->Select(1);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QCoreApplication::sendEvent(List("ListView2"), &del);
  EXPECT_THAT(Texts("ListView2"), ElementsAre("555-765-4321"));
  Click("PushButton3");
  EXPECT_THAT(Texts("ListView1"), IsEmpty());
}

TEST_F(Form1Test, ClosingTheWindowDuringARunStopsItAtOnce) {
  int reads = 0;
  Start(0, [&](const std::string& path, DocumentParts parts, const ReadWatch&) {
    if (++reads == 1) form->close();
    return GetWordDocumentText(path, parts);
  });
  form->show();
  dialog.answers = {Write("a.txt", "555-123-4567"), Write("b.txt", "555-765-4321")};
  Click("PushButton1");
  Click("PushButton1");
  Click("PushButton7");
  EXPECT_EQ(reads, 1);
  EXPECT_THAT(box.Texts(), IsEmpty());
  EXPECT_FALSE(form->ExtractionBusy());
  EXPECT_FALSE(form->isVisible());
}

TEST_F(Form1Test, SampleDocumentsRunEndToEnd) {
  // The samples shipped with the program. QUILLOMAR_SCREENSHOT=file.png keeps a picture of
  // the window at the end (run it under a real display for the real look).
  const QString shipped = QString::fromStdString(kFixtures + "/../../samples");
  QDir samples(QString::fromStdString(program_folder + "/Samples"));
  samples.removeRecursively();
  samples.mkpath(".");
  for (const QString& name : QDir(shipped).entryList(QDir::Files))
    QFile::copy(shipped + "/" + name, samples.filePath(name));
  Start();
  form->show();
  box.answers = {kAnswerNo};
  Click("PushButton8");
  ASSERT_EQ(Texts("ListView1").size(), QDir(shipped).entryList(QDir::Files).size());
  Click("PushButton7");
  EXPECT_THAT(box.Texts(), ElementsAre(::testing::HasSubstr("open the folder"), "Done."));
  // Every 10- and 11-digit number tools/make-samples writes into the samples, in list order
  // (the package check holds the installed quillomar-cli to the same list).
  std::vector<std::string> numbers;
  std::istringstream lines(Read(kFixtures + "/../samples.expected.txt"));
  for (std::string line; std::getline(lines, line);) numbers.push_back(line);
  ASSERT_EQ(numbers.size(), 34u);
  EXPECT_THAT(Texts("ListView2"), ElementsAreArray(numbers));
  if (qEnvironmentVariableIsSet("QUILLOMAR_SCREENSHOT")) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->grab().save(qEnvironmentVariable("QUILLOMAR_SCREENSHOT")));
  }
}

}  // namespace
}  // namespace quillomar::testing
