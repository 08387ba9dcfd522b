// "Start Extracting" through the window: the road of one run over real documents, a
// second run, a document that cannot be read, the busy rules while a run yields, and
// closing the window in the middle of a run.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTimer>
#include <thread>

#include "Form1Fixture.h"
#include "engine/Phone.h"
#include "engine/ReaderPool.h"

namespace quillomar::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const std::string kFixtures = QUILLOMAR_FIXTURES;

// The numbers the extractor finds in the reference texts of these documents, in order,
// each once: what the window must list for the documents themselves.
std::vector<std::string> NumbersOfReferenceTexts(const std::vector<std::string>& texts,
                                                 const PhoneLengthOptions& lengths) {
  struct Quiet : ErrorReport {
    void ShowApplicationError(const std::string&, const std::string&, int) override {}
  } quiet;
  Phone phone(lengths, quiet);
  SeenNumbers seen;
  std::vector<std::string> numbers;
  for (const std::string& text : texts)
    for (std::string& number : phone.ExtractPhoneToArray(text, seen)) numbers.push_back(number);
  return numbers;
}

TEST_F(Form1Test, RoadOfOneRunOverDocumentsOfEveryFormat) {
  Start();
  const std::string plain_a = Write("letters/a.txt", "Call 555-1234 or (555)123-4567 today\r\n");
  Write("letters/b.txt", "Again 555-1234, new +1-555-987-6543 and 555.123.4568.\r\n");
  // Two plain documents picked together, then one document of each other format.
  dialog.answers = {documents + "/letters" + '\0' + "a.txt" + '\0' + "b.txt"};
  Click("PushButton1");
  EXPECT_EQ(dialog.dialog_title, "Add File(s) - Use Ctrl & Shift to select multiple files");
  EXPECT_EQ(dialog.filter, "Word Documents (*.do*)|*.do*|All Files (*.*)|*.*");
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

  std::vector<std::string> references = {Read(documents + "/letters/a.txt"),
                                         Read(documents + "/letters/b.txt")};
  for (const std::string& fixture : fixtures) {
    // The reference texts keep paragraphs on lines; the readers end them with CR.
    // NAME.ext.expected.txt, or NAME.expected.txt in the older folders.
    const std::string path = kFixtures + "/" + fixture;
    std::string text = Read(path + ".expected.txt");
    if (text.empty()) text = Read(path.substr(0, path.rfind('.')) + ".expected.txt");
    std::replace(text.begin(), text.end(), '\n', '\r');
    references.push_back(text);
  }
  const std::vector<std::string> expected =
      NumbersOfReferenceTexts(references, form->PhoneLengths());
  ASSERT_EQ(expected.size(), 9u) << ::testing::PrintToString(expected);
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
  EXPECT_EQ(box.shown[0].text.rfind("ZIP archive without a document\r\nin Brindlecast2021/08/31."
                                    "Form1.PushButton7_Click at line 128\r\r",
                                    0),
            0u);
  EXPECT_EQ(box.shown[1].text, "Done.");
}

// Documents read in reader processes: a reader that crashes takes only its document.
TEST_F(Form1Test, AReaderThatCrashesCostsOnlyItsDocument) {
  ReaderPool readers(QUILLOMAR_MISBEHAVING_READER, ReaderLimits{});
  Start(2, [&readers](const std::string& path) { return readers.Read(path); });
  dialog.answers = {Write("a.txt", "555-123-4567"), Write("crash.txt", "MISBEHAVE-SEGV"),
                    Write("b.txt", "555-765-4321")};
  for (int i = 0; i < 3; ++i) Click("PushButton1");
  Click("PushButton7");
  EXPECT_THAT(Texts("ListView2"), ElementsAre("555-123-4567", "555-765-4321"));
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(box.shown[0].title, "Application Error");
  EXPECT_EQ(box.shown[0].text.rfind("the reader stopped: crashed (segmentation fault)\r\n", 0), 0u)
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
  // Slow documents: the window must keep handling its events in the middle of the run.
  Start(2, [](const std::string& path) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return GetWordDocumentText(path);
  });
  for (int i = 0; i < 4; ++i) {
    dialog.answers = {Write("d" + std::to_string(i) + ".txt", "555-000-000" + std::to_string(i))};
    Click("PushButton1");
  }
  std::vector<bool> busy_when_handled;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout,
                   [&] { busy_when_handled.push_back(form->ExtractionBusy()); });
  ticker.start(5);
  Click("PushButton7");
  ticker.stop();
  // The run takes at least 200 ms and lets events through every 10 ms; a few ticks are
  // enough to show it, even on a loaded machine or under the sanitizers.
  EXPECT_GE(std::count(busy_when_handled.begin(), busy_when_handled.end(), true), 3);
  EXPECT_EQ(Texts("ListView2").size(), 4u);
}

TEST_F(Form1Test, CommandsThatRemoveAreRefusedDuringARunWhileAddingWorks) {
  int reads = 0;
  Start(0, [&](const std::string& path) {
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
    return GetWordDocumentText(path);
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
  Start(0, [&](const std::string& path) {
    if (++reads == 1) form->close();
    return GetWordDocumentText(path);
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
  EXPECT_GE(Texts("ListView2").size(), 10u);
  if (qEnvironmentVariableIsSet("QUILLOMAR_SCREENSHOT")) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->grab().save(qEnvironmentVariable("QUILLOMAR_SCREENSHOT")));
  }
}

}  // namespace
}  // namespace quillomar::testing
