// SPDX-License-Identifier: GPL-3.0-or-later
// Filling and editing the document list through the window: the file dialog, the folder
// scan, the samples, dropped files and folders, removals, and the reordering gesture.
#include <QCheckBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <filesystem>

#include "Form1Fixture.h"

namespace quillomar::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(Form1Test, AddWordFilesAppendsWhatTheDialogReturns) {
  Start();
  struct Case {
    std::string answer;
    std::vector<std::string> added;
  };
  const Case cases[] = {
      {"", {}},                                          // cancelled
      {"/data/one file.docx", {"/data/one file.docx"}},  // one file, exactly as returned
      {std::string("/data") + '\0' + "b.doc" + '\0' + "a.doc", {"/data/b.doc", "/data/a.doc"}},
      {std::string("/") + '\0' + "root.doc" + '\0' + "x.doc", {"/root.doc", "/x.doc"}},
      {"/data/one file.docx", {"/data/one file.docx"}},  // already listed: listed again
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    dialog.answers = {c.answer};
    Click("PushButton1");
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(Texts("ListView1"), expected) << c.answer;
  }
  EXPECT_THAT(box.shown, IsEmpty());

  dialog.overflow = true;
  Click("PushButton1");
  EXPECT_EQ(Texts("ListView1"), expected);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].text,
            "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" "
            "button.");
  EXPECT_EQ(box.shown[0].title, "Quillomar");
}

TEST_F(Form1Test, FolderScanAddsMatchingFilesBreadthFirstAndRemembersItsAnswers) {
  Start();
  Write("top/a.txt", "");
  Write("top/B/b.TXT", "");
  Write("top/B/D/d.txt", "");
  Write("top/C/c.txt", "");
  Write("top/C/skip.doc", "");
  Write("top/C/~$owner.txt", "");
  input.answer = "txt";
  browser.answer = documents + "/top";
  Click("PushButton4");
  EXPECT_THAT(Texts("ListView1"),
              ElementsAre(documents + "/top/a.txt", documents + "/top/B/b.TXT",
                          documents + "/top/C/c.txt", documents + "/top/B/D/d.txt"));
  ASSERT_EQ(input.asked.size(), 1u);
  EXPECT_EQ(input.asked[0].prompt,
            "Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all "
            "doc files, etc.)");
  EXPECT_EQ(input.asked[0].title, "Quillomar");
  EXPECT_EQ(input.asked[0].initial, "doc");
  EXPECT_THAT(browser.prompts, ElementsAre("Please select folder:"));
  EXPECT_EQ(settings.ReadSetting("Extension"), "txt");
  EXPECT_EQ(settings.ReadSetting("LastFolder"), documents + "/top");
  EXPECT_EQ(form->MousePointer(), kDefaultPointer);

  // A cancelled prompt ends the command before the browser; a cancelled browser keeps
  // the last folder; the next scan starts at the last folder.
  input.answer = "";
  Click("PushButton4");
  EXPECT_EQ(browser.starts.size(), 1u);
  input.answer = "*";
  browser.answer = "";
  Click("PushButton4");
  EXPECT_THAT(browser.starts, ElementsAre("", documents + "/top"));
  EXPECT_EQ(settings.ReadSetting("Extension"), "*");
  EXPECT_EQ(settings.ReadSetting("LastFolder"), documents + "/top");
  EXPECT_EQ(Texts("ListView1").size(), 4u);
  // Each prompt offers the last answer given, a cancelled one leaving it as it was.
  ASSERT_EQ(input.asked.size(), 3u);
  EXPECT_EQ(input.asked[1].initial, "txt");
  EXPECT_EQ(input.asked[2].initial, "txt");
}

TEST_F(Form1Test, FolderScanOfTheDefaultDocAlsoFindsDocxButDocxFindsOnlyDocx) {
  Start();
  for (const char* name : {"a.doc", "b.docx", "c.docm", "notes.adoc"})
    Write(std::string("letters/") + name, "");
  browser.answer = documents + "/letters";
  const std::string r = browser.answer + "/";
  input.answer = "doc";  // the answer the prompt offers at first
  Click("PushButton4");
  EXPECT_THAT(Texts("ListView1"), ElementsAre(r + "a.doc", r + "b.docx", r + "c.docm"));
  Click("PushButton3");
  input.answer = "*.docx";
  Click("PushButton4");
  EXPECT_THAT(Texts("ListView1"), ElementsAre(r + "b.docx"));
}

TEST_F(Form1Test, PathsGivenWithDoubledSeparatorsAreListedNormalised) {
  Start();
  Write("in/Contact list.docx", "x");
  Write("in/sub/b.txt", "x");
  // The command line and drops come this way: files, folders and what is not there.
  form->AddPaths({documents + "/in//Contact list.docx", documents + "//in/sub/",
                  documents + "/in//gone.docx"});
  EXPECT_THAT(Texts("ListView1"),
              ElementsAre(documents + "/in/Contact list.docx", documents + "/in/sub/b.txt"));
  EXPECT_EQ(List("UnreadableList")->CellText(1, 1), documents + "/in/gone.docx");
}

TEST_F(Form1Test, SamplesAreLoadedOnceAndTickTenAndEleven) {
  Start();
  form->findChild<QCheckBox*>("Check1_5")->click();  // untick 10
  box.answers = {kAnswerNo, kAnswerYes};
  Click("PushButton8");
  const std::vector<std::string> samples = {program_folder + "/Samples/sample1.txt",
                                            program_folder + "/Samples/sample2.txt"};
  EXPECT_EQ(Texts("ListView1"), samples);
  EXPECT_EQ(form->PhoneLengths().GetTickState(5), kTicked);
  EXPECT_EQ(settings.ReadSetting("Phone Length5"), "1");
  EXPECT_THAT(opened, IsEmpty());

  Click("PushButton8");  // nothing new, the question again, and this time Yes
  EXPECT_EQ(Texts("ListView1"), samples);
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(box.shown[1].text,
            "Would you like this software to open the folder where these sample files are stored "
            "(so that you can view them before working with them)?");
  EXPECT_EQ(box.shown[1].style, kYesNo);
  EXPECT_EQ(box.shown[1].title, "Quillomar");
  EXPECT_THAT(opened, ElementsAre(program_folder + "/Samples"));
  EXPECT_EQ(box.shown.size(), 2u);  // opened: nothing more to say

  // Without a file browser, Yes says so and where the samples are.
  folder_opens = false;
  box.answers = {kAnswerYes};
  Click("PushButton8");
  ASSERT_EQ(box.shown.size(), 4u);
  EXPECT_EQ(box.shown[3].text,
            "The folder could not be opened: no file manager is set up to open folders.\r\rThe "
            "sample files are in:\r" +
                program_folder + "/Samples");
  EXPECT_EQ(box.shown[3].style, kOkOnly);
  EXPECT_EQ(box.shown[3].title, "Quillomar");
}

class DropTest : public Form1Test {
 protected:
  // Sends a drag over the document list and, when it is accepted, the drop; remembers
  // the actions the list answered with.
  bool Drop(QMimeData& data, Qt::DropActions offered = Qt::CopyAction) {
    QWidget* target = List("ListView1")->viewport();
    QDragEnterEvent enter(QPoint(10, 10), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    enter_action = enter.dropAction();
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(10, 10), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    drop_action = drop.dropAction();
    return drop.isAccepted();
  }
  Qt::DropAction enter_action = Qt::IgnoreAction, drop_action = Qt::IgnoreAction;
  static QUrl Url(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path));
  }
};

TEST_F(DropTest, DroppedFilesAndFolderTreesAreListed) {
  Start();
  const std::string sheet = Write("sheet.xlsx", "x");
  Write("tree/a.doc", "");
  Write("tree/~$a.doc", "");
  Write("tree/sub/notes.odt", "");
  Write("other/z.rtf", "");
  QMimeData data;
  data.setUrls({Url(sheet), Url(documents + "/tree"), Url(documents + "/other"), Url(sheet),
                QUrl("https://example.com/remote.docx"), Url(documents + "/gone.doc")});
  ASSERT_TRUE(Drop(data));
  EXPECT_THAT(Texts("ListView1"),
              ElementsAre(sheet, documents + "/tree/a.doc", documents + "/tree/sub/notes.odt",
                          documents + "/other/z.rtf", sheet));
}

TEST_F(DropTest, ANameThatIsNotUtf8IsListedByItsRealBytes) {
  Start();
  const std::string odd = Write("odd \xff\xfe.doc", "");
  std::filesystem::create_directory(documents + "/tree \xe9");  // by its bytes, not through Qt
  Write("tree \xe9/a \x81.doc", "");
  QMimeData data;
  // A file manager sends such names percent-encoded, byte by byte.
  const std::string folder =
      "file://" + QUrl::toPercentEncoding(QByteArray::fromStdString(documents), "/").toStdString();
  data.setData("text/uri-list", QByteArray::fromStdString(folder + "/odd%20%FF%FE.doc\r\n" +
                                                          folder + "/tree%20%E9\r\n"));
  ASSERT_TRUE(Drop(data));
  EXPECT_THAT(Texts("ListView1"), ElementsAre(odd, documents + "/tree \xe9/a \x81.doc"));
  // QTemporaryDir cannot remove names that are not UTF-8.
  std::filesystem::remove(odd);
  std::filesystem::remove_all(documents + "/tree \xe9");
}

TEST_F(DropTest, DropsAreAnsweredWithCopyNeverMove) {
  // After a move the source deletes its files: the list must never answer with one.
  Start();
  const std::string file = Write("keep.doc", "");
  QMimeData data;
  data.setUrls({Url(file)});
  ASSERT_TRUE(Drop(data, Qt::CopyAction | Qt::MoveAction));
  EXPECT_EQ(enter_action, Qt::CopyAction);
  EXPECT_EQ(drop_action, Qt::CopyAction);
  EXPECT_THAT(Texts("ListView1"), ElementsAre(file));
  // A source that can only move is refused rather than answered with a move.
  EXPECT_FALSE(Drop(data, Qt::MoveAction));
  EXPECT_NE(enter_action, Qt::MoveAction);
  EXPECT_THAT(Texts("ListView1"), ElementsAre(file));
}

TEST_F(Form1Test, PathsGivenAtStartUpAreListedLikeADrop) {
  Start();
  const std::string letter = Write("letter.doc", "");
  Write("tree/a.odt", "");
  Write("tree/sub/b.rtf", "");
  form->AddPaths({letter, documents + "/tree", documents + "/missing.docx"});
  EXPECT_THAT(Texts("ListView1"),
              ElementsAre(letter, documents + "/tree/a.odt", documents + "/tree/sub/b.rtf"));
}

TEST_F(DropTest, AnythingButLocalFilesIsRefused) {
  Start();
  QMimeData text;
  text.setText("555-123-4567");
  EXPECT_FALSE(Drop(text));
  QMimeData remote;
  remote.setUrls({QUrl("https://example.com/a.docx")});
  EXPECT_FALSE(Drop(remote));
  EXPECT_THAT(Texts("ListView1"), IsEmpty());
}

TEST_F(Form1Test, DoubleClickRemovesTheSelectedEntryAndClearListEmptiesTheList) {
  Start();
  for (const char* path : {"/d/1.doc", "/d/2.doc", "/d/3.doc"}) {
    dialog.answers = {path};
    Click("PushButton1");
  }
  ListView* documents_list = List("ListView1");
  auto double_click = [](ListView* list) {
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(-5, -5), QPointF(-5, -5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &click);
  };
  double_click(documents_list);  // nothing selected: nothing removed
  EXPECT_EQ(documents_list->Count(), 3);
  documents_list->Select(2);
  double_click(documents_list);
  EXPECT_THAT(Texts("ListView1"), ElementsAre("/d/1.doc", "/d/3.doc"));
  form->SetMousePointer(kHourglass);  // a long command is working
  documents_list->Select(1);
  double_click(documents_list);
  Click("PushButton3");
  EXPECT_EQ(documents_list->Count(), 2);
  form->SetMousePointer(kDefaultPointer);
  Click("PushButton3");
  EXPECT_THAT(Texts("ListView1"), IsEmpty());
}

TEST_F(Form1Test, PressAndMoveCarriesAnEntryDownTheList) {
  Start();
  for (const char* path : {"/d/1.doc", "/d/2.doc", "/d/2.doc", "/d/3.doc", "/d/4.doc"}) {
    dialog.answers = {path};
    Click("PushButton1");
  }
  form->show();
  ListView* list = List("ListView1");
  QWidget* viewport = list->viewport();
  auto row_centre = [&](int index) {
    return QPointF(list->visualRect(list->model()->index(index - 1, 0)).center());
  };
  auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
  };
  // A move with the button held but no press on the list first trades nothing.
  send(QEvent::MouseMove, row_centre(2), Qt::LeftButton);
  EXPECT_EQ(list->ItemText(1), "/d/1.doc");

  send(QEvent::MouseButtonPress, row_centre(1), Qt::LeftButton);
  for (int over = 2; over <= 5; ++over) send(QEvent::MouseMove, row_centre(over), Qt::LeftButton);
  send(QEvent::MouseMove, QPointF(5, viewport->height() - 2), Qt::LeftButton);  // empty space
  send(QEvent::MouseButtonRelease, row_centre(5), Qt::NoButton);
  // Entries 2 and 3 hold the same text, so passing from one to the other trades nothing.
  EXPECT_THAT(Texts("ListView1"),
              ElementsAre("/d/2.doc", "/d/2.doc", "/d/3.doc", "/d/4.doc", "/d/1.doc"));
  EXPECT_EQ(list->SelectedIndex(), 5);
  send(QEvent::MouseMove, row_centre(1), Qt::NoButton);  // released: nothing more moves
  EXPECT_EQ(list->ItemText(5), "/d/1.doc");
}

TEST_F(Form1Test, GestureScrollsByTheListsPlaceOnTheScreen) {
  Start();
  for (int i = 1; i <= 60; ++i) {
    dialog.answers = {"/d/" + std::to_string(i) + ".doc"};
    Click("PushButton1");
  }
  form->move(300, 400);  // far from where the window was designed to be
  form->show();
  ListView* list = List("ListView1");
  QWidget* viewport = list->viewport();
  list->EnsureVisible(30);
  list->scrollTo(list->model()->index(29, 0), QAbstractItemView::PositionAtTop);
  const int top_before = list->HitTest(QPoint(5, 2));
  auto send = [&](QEvent::Type type, int index) {
    QPointF at = list->visualRect(list->model()->index(index - 1, 0)).center();
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
  };
  // Carrying the top entry upwards brings the entry above it into view.
  send(QEvent::MouseButtonPress, top_before + 1);
  send(QEvent::MouseMove, top_before);
  EXPECT_EQ(list->HitTest(QPoint(5, 2)), top_before - 1);
}

}  // namespace
}  // namespace quillomar::testing
