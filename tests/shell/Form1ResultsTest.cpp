// SPDX-License-Identifier: GPL-3.0-or-later
// What the window does beside the plain run: the list of documents it could not read,
// Stop, the document column in every output, the status line after each list change,
// selections of several rows, Enter on a button and the window's remembered place.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "Form1Fixture.h"
#include "output/AlignedTextWriter.h"
#include "output/ClipboardCopy.h"
#include "output/CommaDelimitedWriter.h"
#include "output/XlsxReadBack.h"

namespace quillomar::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kFixturesFolder = QUILLOMAR_FIXTURES;

class ResultsTest : public Form1Test {
 protected:
  void AddDocuments(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
      dialog.answers = {path};
      Click("PushButton1");
    }
  }
  QCheckBox* Tick(const char* name) const { return form->findChild<QCheckBox*>(name); }
  QString Status() const { return form->statusBar()->currentMessage(); }
};

TEST_F(ResultsTest, UnreadableDocumentsAreListedAndTheirBoxesCanBeTurnedOff) {
  Start();
  ASSERT_TRUE(Tick("UnreadableMessages")->isChecked());  // a box for each, as before
  Tick("UnreadableMessages")->click();
  EXPECT_EQ(settings.ReadSetting("Unreadable Messages"), "0");
  std::vector<std::string> bad;
  for (int i = 1; i <= 20; ++i) bad.push_back(Write("bad/" + std::to_string(i) + ".doc", ""));
  AddDocuments(bad);
  Click("PushButton7");
  EXPECT_THAT(box.Texts(), ElementsAre("Done."));  // no modal box for any of them
  ListView* unreadable = form->findChild<ListView*>("UnreadableList");
  auto* caption = form->findChild<QLabel*>("UnreadableCaption");
  ASSERT_EQ(unreadable->Count(), 20);
  EXPECT_FALSE(unreadable->isHidden());
  EXPECT_EQ(caption->text(), "Could not be read (20)");
  EXPECT_EQ(unreadable->CellText(3, 1), bad[2]);
  EXPECT_EQ(unreadable->CellText(3, 2), "empty file");
  EXPECT_EQ(unreadable->model()->index(2, 0).data(Qt::ToolTipRole).toString().toStdString(),
            bad[2]);
  EXPECT_EQ(Status(), "0 of 20 read, 20 could not be read: 0 numbers found");

  // The reasons are copied as "PATH: reason" lines: the selected ones, or all.
  unreadable->Select(2);
  unreadable->actions().front()->trigger();
  EXPECT_EQ(clipboard.text, bad[1] + ": empty file\r\n");
  unreadable->clearSelection();
  unreadable->actions().front()->trigger();
  EXPECT_EQ(std::count(clipboard.text.begin(), clipboard.text.end(), '\n'), 20);

  // The next run starts a fresh list; without unreadable documents it is not shown.
  Click("PushButton3");
  AddDocuments({Write("good.txt", "555-123-4567")});
  Click("PushButton7");
  EXPECT_EQ(unreadable->Count(), 0);
  EXPECT_TRUE(unreadable->isHidden());
  EXPECT_TRUE(caption->isHidden());
}

TEST_F(ResultsTest, WhatIsNotThereOrCannotBeScannedIsListedAsUnreadableUntilTheNextRun) {
  Start();
  ListView* unreadable = List("UnreadableList");
  const std::string present = Write("a.txt", "555-123-4567");
  const std::string missing = documents + "/gone.txt";
  form->AddPaths({missing, present});  // the command line, or a drop of a vanished file
  EXPECT_THAT(Texts("ListView1"), ElementsAre(present));
  ASSERT_EQ(unreadable->Count(), 1);
  EXPECT_EQ(unreadable->CellText(1, 1), missing);
  EXPECT_EQ(unreadable->CellText(1, 2), "No such file or directory");
  EXPECT_FALSE(unreadable->isHidden());

  // A folder the scan cannot read: its box as before, and a row.
  QFile::link(QString::fromStdString(documents + "/loop"),
              QString::fromStdString(documents + "/loop"));
  input.answer = "txt";
  browser.answer = documents + "/loop";
  Click("PushButton4");
  ASSERT_EQ(unreadable->Count(), 2);
  EXPECT_EQ(unreadable->CellText(2, 1), documents + "/loop");
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].title, "Application Error");

  Click("PushButton9");  // Clear Results takes them with the results
  EXPECT_EQ(unreadable->Count(), 0);
  EXPECT_TRUE(unreadable->isHidden());
  form->AddPaths({missing});
  Click("PushButton7");  // and a run starts a list of its own
  EXPECT_EQ(unreadable->Count(), 0);
}

TEST_F(ResultsTest, TheBoxOfAnUnreadableDocumentNamesIt) {
  Start();
  const std::string bad = Write("bad.doc", "");
  AddDocuments({bad, Write("good.txt", "555-123-4567"), bad});
  Click("PushButton7");
  ASSERT_EQ(box.shown.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(box.shown[i].title, "Application Error");
    EXPECT_EQ(box.shown[i].text.rfind(bad + ": empty file\r\n", 0), 0u);
  }
  EXPECT_EQ(form->findChild<ListView*>("UnreadableList")->Count(), 2);
  EXPECT_EQ(Status(), "1 of 3 read, 2 could not be read: 1 number found");
}

TEST_F(ResultsTest, AnUnreadableDocumentsBoxCanSilenceTheRestOfTheRunOrStopIt) {
  Start();
  std::vector<std::string> bad;
  for (int i = 1; i <= 4; ++i) bad.push_back(Write("bad/" + std::to_string(i) + ".doc", ""));
  AddDocuments(bad);
  auto names = [&](std::size_t box_index, std::size_t document) {
    return box.shown.at(box_index).text.rfind(bad[document] + ": empty file\r\n", 0) == 0;
  };
  // The second box is ticked: no more boxes in this run, yet every document is listed.
  box.check_box_answers = {{}, {.tick = true}};
  Click("PushButton7");
  ASSERT_EQ(box.shown.size(), 3u);
  for (std::size_t i : {0u, 1u}) {
    EXPECT_TRUE(names(i, i)) << box.shown[i].text;
    EXPECT_EQ(box.shown[i].title, "Application Error");
    EXPECT_EQ(box.shown[i].style, kExclamation);
    EXPECT_EQ(box.shown[i].check_box, "Do not show this again during this run");
  }
  EXPECT_EQ(box.shown[2].text, "Done.");
  EXPECT_EQ(List("UnreadableList")->Count(), 4);

  // The next run shows them again. Esc on a box asks whether to stop: No goes on, Yes
  // stops after that document.
  box.shown.clear();
  box.check_box_answers = {{.escape = true}, {.escape = true}};
  box.answers = {kAnswerNo, kAnswerYes};
  Click("PushButton7");
  ASSERT_EQ(box.shown.size(), 4u);
  EXPECT_TRUE(names(0, 0));
  EXPECT_TRUE(names(2, 1));
  for (std::size_t i : {1u, 3u}) {
    EXPECT_EQ(box.shown[i].text, "Stop the run?");
    EXPECT_EQ(box.shown[i].style, kYesNo);
    EXPECT_EQ(box.shown[i].title, "Quillomar");
  }
  EXPECT_EQ(Status(), "Stopped after 2 of 4 documents");
  EXPECT_FALSE(form->ExtractionBusy());
}

TEST_F(ResultsTest, EscOrStopEndsTheRunAndKeepsTheRowsSoFar) {
  for (bool by_key : {true, false}) {
    int reads = 0;
    Start(0, [&](const std::string& path, DocumentParts parts, const ReadWatch&) {
      if (++reads == 2) {
        EXPECT_TRUE(form->findChild<QPushButton*>("StopButton")->isVisible());
        if (by_key)  // pressed in a list, it reaches the window
          QTest::keyClick(List("ListView1"), Qt::Key_Escape);
        else
          form->findChild<QPushButton*>("StopButton")->click();
      }
      return GetWordDocumentText(path, parts);
    });
    form->show();
    AddDocuments({Write("a.txt", "555-123-4567"), Write("b.txt", "555-765-4321"),
                  Write("c.txt", "555-222-3333")});
    box.shown.clear();
    Click("PushButton7");
    EXPECT_EQ(reads, 2) << by_key;
    EXPECT_THAT(Texts("ListView2"), ElementsAre("555-123-4567", "555-765-4321"));
    EXPECT_EQ(Status(), "Stopped after 2 of 3 documents");
    EXPECT_THAT(box.shown, IsEmpty());  // no "Done." after a stop
    EXPECT_FALSE(form->ExtractionBusy());
    EXPECT_EQ(form->MousePointer(), kDefaultPointer);
    EXPECT_TRUE(form->findChild<QPushButton*>("StopButton")->isHidden());
    form.reset();
  }
}

TEST_F(ResultsTest, DocumentColumnGoesIntoEveryOutputWhileItShows) {
  Start();
  const std::string a = Write("a.txt", "555-123-4567 and 555-765-4321");
  const std::string b = Write("b.txt", "555-123-4567, (555)222-3333");
  AddDocuments({a, b});
  Click("PushButton7");
  ASSERT_THAT(Texts("ListView2"), ElementsAre("555-123-4567", "555-765-4321", "(555)222-3333"));

  // Unticked (the default): the outputs are those of the one "Results" column.
  const ListModel plain = ListModel::Results(Texts("ListView2"));
  EXPECT_EQ(List("ListView2")->ToModel().column_headers, plain.column_headers);
  Click("PushButton5");
  EXPECT_EQ(clipboard.text, *RenderListviewForClipboard(plain));

  Tick("ShowDocuments")->click();
  EXPECT_EQ(settings.ReadSetting("Show Documents"), "1");
  EXPECT_FALSE(List("ListView2")->isColumnHidden(1));
  ListModel expected = plain;
  expected.column_headers.push_back("Document");
  for (auto [row, path] : {std::pair{0, a}, {1, a}, {2, b}}) expected.rows[row].sub_items = {path};
  std::ostringstream aligned, comma;
  WriteListviewProperlySpaced(expected, aligned);
  WriteListviewAsCommaDelim(expected, comma);
  ASSERT_NE(aligned.str().find("Document"), std::string::npos);

  const std::string text_file = documents + "/out.txt", comma_file = documents + "/out.csv";
  dialog.answers = {text_file};
  Click("PushButton6");
  EXPECT_EQ(Read(text_file), aligned.str());
  dialog.answers = {comma_file};
  Click("PushButton2");
  EXPECT_EQ(Read(comma_file), comma.str());
  Click("PushButton5");
  EXPECT_EQ(clipboard.text, *RenderListviewForClipboard(expected));

  // Removing a row takes its document with it.
  List("ListView2")->Select(1);
  QTest::keyClick(List("ListView2"), Qt::Key_Delete);
  EXPECT_EQ(List("ListView2")->CellText(1, 2), a);
  EXPECT_EQ(List("ListView2")->CellText(2, 2), b);

  // The tick is restored at the next start.
  form.reset();
  Start();
  EXPECT_TRUE(Tick("ShowDocuments")->isChecked());
  EXPECT_FALSE(List("ListView2")->isColumnHidden(1));
}

TEST_F(ResultsTest, WorkbookSaveWritesTheShownColumnsAsTextAndAsksBeforeReplacing) {
  Start();
  const std::string doc = Write("a.txt", "Chicago +1-312-555-0172, London 07700900461");
  AddDocuments({doc});
  Click("PushButton7");
  Tick("ShowDocuments")->click();
  dialog.answers = {documents + "/numbers"};  // no extension: the workbook's is added
  Click("PushButton10");
  EXPECT_EQ(dialog.filter, "Excel Workbooks (*.xlsx)|*.xlsx|All Files (*.*)|*.*|");
  const std::string saved = documents + "/numbers.xlsx";
  auto cells = ReadXlsxCells(saved);
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells.at("A2").text, "+1-312-555-0172");
  EXPECT_EQ(cells.at("A3").text, "07700900461");
  EXPECT_EQ(cells.at("B2").text, doc);
  EXPECT_EQ(Status(), QString::fromStdString("Saved 2 numbers to " + saved));

  // Replacing asks first; No keeps the file.
  Tick("ShowDocuments")->click();
  box.answers = {kAnswerNo, kAnswerYes};
  dialog.answers = {saved, saved};
  Click("PushButton10");
  EXPECT_EQ(ReadXlsxCells(saved).size(), 6u);
  Click("PushButton10");
  EXPECT_EQ(ReadXlsxCells(saved).size(), 3u);  // the document column no longer shows
  EXPECT_EQ(box.shown.at(1).text, "Are you sure you wish to overwrite " + saved + " ?");
}

TEST_F(ResultsTest, ClearResultsDuringARunLeavesAStatusAndSavesThatSayWhatTheListHolds) {
  int reads = 0;
  Start(0, [&](const std::string& path, DocumentParts parts, const ReadWatch&) {
    if (++reads == 2) {
      Click("PushButton9");  // allowed during a run: a.txt's two numbers go
      Click("PushButton9");  // once more, on the empty list
    }
    return GetWordDocumentText(path, parts);
  });
  AddDocuments({Write("a.txt", "555-123-4567 555-765-4321"), Write("b.txt", "555-222-3333"),
                Write("c.txt", "555-123-4567 555-444-5555")});
  Click("PushButton7");
  // a.txt's numbers were seen, so c.txt lists only its new one.
  EXPECT_THAT(Texts("ListView2"), ElementsAre("555-222-3333", "555-444-5555"));
  EXPECT_EQ(Status(),
            "3 of 3 read: 4 numbers found, 2 in the list (the results were cleared during the "
            "run)");
  const std::string file = documents + "/out.txt";
  dialog.answers = {file};
  Click("PushButton6");
  EXPECT_EQ(Status(), QString::fromStdString(
                          "Saved 2 numbers to " + file +
                          " (not every number the last run found: the results were cleared "
                          "during the run)"));

  // A run left alone says nothing of the kind, and neither do its saves.
  reads = 10;
  Click("PushButton7");
  EXPECT_EQ(Status(), "3 of 3 read: 4 numbers found");
  box.answers = {kAnswerYes};
  dialog.answers = {file};
  Click("PushButton6");
  EXPECT_EQ(Status(), QString::fromStdString("Saved 4 numbers to " + file));
}

TEST_F(ResultsTest, EveryCommandThatChangesTheListsRefreshesTheStatusLine) {
  Start();
  AddDocuments({Write("a.txt", "555-123-4567"), Write("b.txt", "555-765-4321")});
  EXPECT_EQ(Status(), "2 documents listed, 0 numbers in the results");
  Click("PushButton7");
  List("ListView2")->Select(1);
  QTest::keyClick(List("ListView2"), Qt::Key_Delete);
  EXPECT_EQ(Status(), "2 documents listed, 1 number in the results");
  Click("PushButton9");
  EXPECT_EQ(Status(), "2 documents listed, 0 numbers in the results");
  List("ListView1")->Select(2);
  QTest::keyClick(List("ListView1"), Qt::Key_Delete);
  EXPECT_EQ(Status(), "1 document listed, 0 numbers in the results");
  Click("PushButton3");
  EXPECT_EQ(Status(), "0 documents listed, 0 numbers in the results");
}

TEST_F(ResultsTest, DeleteRemovesEverySelectedRowOfEitherList) {
  Start();
  AddDocuments({"/d/1.doc", "/d/2.doc", "/d/3.doc", "/d/4.doc", "/d/5.doc"});
  for (const char* number : {"1", "2", "3", "4", "5"}) List("ListView2")->Add(number);
  for (const char* name : {"ListView1", "ListView2"}) {
    ListView* list = List(name);
    list->Select(1);
    for (int row : {2, 4})
      list->selectionModel()->select(list->model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_THAT(list->SelectedIndexes(), ElementsAre(1, 3, 5)) << name;
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(list->Count(), 2) << name;
  }
  EXPECT_THAT(Texts("ListView1"), ElementsAre("/d/2.doc", "/d/4.doc"));
  EXPECT_THAT(Texts("ListView2"), ElementsAre("2", "4"));
}

TEST_F(ResultsTest, EnterPressesTheFocusedButton) {
  Start();
  List("ListView2")->Add("555-0100");
  QTest::keyClick(Button("PushButton9"), Qt::Key_Return);
  EXPECT_THAT(Texts("ListView2"), IsEmpty());
}

TEST_F(ResultsTest, WindowComesBackWithItsSizeAndPlace) {
  Start();
  form->show();
  form->setGeometry(40, 50, 900, 760);
  QCoreApplication::processEvents();
  form->close();
  form.reset();
  Start();
  EXPECT_EQ(form->size(), QSize(900, 760));
  EXPECT_EQ(form->geometry().topLeft(), QPoint(40, 50));
}

TEST_F(ResultsTest, SamplesAndABadFileShowTheirDocumentsAndTheUnreadableOne) {
  // QUILLOMAR_SCREENSHOT=file.png keeps a picture of the window at the end (run it under
  // a real display for the real look): the README's picture.
  const QString shipped = QString::fromStdString(kFixturesFolder + "/../../samples");
  QDir samples(QString::fromStdString(program_folder + "/Samples"));
  samples.removeRecursively();
  samples.mkpath(".");
  for (const QString& name : QDir(shipped).entryList(QDir::Files))
    QFile::copy(shipped + "/" + name, samples.filePath(name));
  Start();
  form->show();
  box.answers = {kAnswerNo};
  Click("PushButton8");
  Tick("ShowDocuments")->click();
  Tick("UnreadableMessages")->click();
  const std::string bad = Write("Scanned letter.docx", "\x89PNG\r\n\x1a\n");
  AddDocuments({bad});
  Click("PushButton7");
  ListView* results = List("ListView2");
  ASSERT_GE(results->Count(), 10);
  for (int row = 1; row <= results->Count(); ++row)
    EXPECT_EQ(results->CellText(row, 2).rfind(program_folder + "/Samples/", 0), 0u);
  ListView* unreadable = form->findChild<ListView*>("UnreadableList");
  ASSERT_EQ(unreadable->Count(), 1);
  EXPECT_EQ(unreadable->CellText(1, 1), bad);
  if (qEnvironmentVariableIsSet("QUILLOMAR_SCREENSHOT")) {
    form->resize(form->width() + 240, form->height() + 120);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->grab().save(qEnvironmentVariable("QUILLOMAR_SCREENSHOT")));
  }
}

}  // namespace
}  // namespace quillomar::testing
