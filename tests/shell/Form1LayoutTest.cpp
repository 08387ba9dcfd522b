// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it starts: controls, captions, tips, fonts, columns, the restored boxes,
// the optional files beside the program, and the pointer over the controls.
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>

#include "Form1Fixture.h"
#include "platform/QtSettings.h"
#include "shell/ApplicationTitle.h"
#include "shell/MessageBoxErrorReport.h"
#include "shell/PointerImages.h"

namespace quillomar::testing {
namespace {

using ::testing::ElementsAre;

// Turns each length box into 1 for ticked, 0 for unticked and 2 for any other (grey) state, and
// checks every box against PhoneLengths().GetTickState for the same index, so a test fails when
// the widget and the model disagree.
std::vector<int> Ticks(const Form1& form) {
  std::vector<int> ticks;
  for (int i = 0; i < PhoneLengthOptions::kCount; ++i) {
    auto* box = form.findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(i));
    ticks.push_back(box->checkState() == Qt::Checked     ? 1
                    : box->checkState() == Qt::Unchecked ? 0
                                                         : 2);
    // The streamed index names the box that disagrees.
    EXPECT_EQ(ticks.back(), form.PhoneLengths().GetTickState(i)) << i;
  }
  return ticks;
}

TEST_F(Form1Test, ControlsCarryTheirNamesCaptionsAndTips) {
  Start();
  EXPECT_EQ(form->objectName(), "Form1");
  EXPECT_EQ(form->windowTitle(), "Quillomar");
  EXPECT_EQ(form->ApplicationTitle(), "Quillomar");
  const std::pair<const char*, const char*> buttons[] = {
      {"PushButton1", "Add Word File(s)"},
      {"PushButton4", "Add All Word File(s) In Folder"},
      {"PushButton3", "Clear List"},
      {"PushButton8", "Load Sample/Example Files"},
      {"PushButton7", "Start Extracting"},
      {"PushButton6", "Save Results As Text File"},
      {"PushButton2", "Save As Comma Delimited"},
      {"PushButton5", "Copy Results To Clipboard"},
      {"PushButton9", "Clear Results"},
      {"PushButton10", "Save As Excel Workbook"}};
  for (auto [name, caption] : buttons) {
    // Removing '&' drops the mnemonic marker, so "Clear &Results" compares as "Clear Results".
    EXPECT_EQ(Button(name)->text().remove('&'), caption);  // an Alt mnemonic is underlined
    EXPECT_TRUE(Button(name)->font().bold());
    EXPECT_DOUBLE_EQ(Button(name)->font().pointSizeF(), 11.25);
  }
  EXPECT_EQ(form->findChild<QGroupBox*>("Frame1")->title().remove('&'), "Phone Number Length");
  // Box i is captioned i + 5, so Check1_0 reads "5" and Check1_10 reads "15".
  for (int i = 0; i < PhoneLengthOptions::kCount; ++i)
    EXPECT_EQ(form->findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(i))->text().remove('&'),
              QString::number(i + 5));
  ListView* documents_list = List("ListView1");
  ListView* results = List("ListView2");
  EXPECT_EQ(documents_list->ColumnCount(), 1);
  // ColumnText counts columns from 1, as the two-column results list below shows with
  // ColumnText(1) and ColumnText(2).
  EXPECT_EQ(documents_list->ColumnText(1), " Word File(s)");
  // The results keep the document of each number in a column shown only on request.
  EXPECT_EQ(results->ColumnCount(), 2);
  EXPECT_EQ(results->ColumnText(1), "Results");
  EXPECT_EQ(results->ColumnText(2), "Document");
  // isColumnHidden is Qt's own call and counts from 0, so column 1 here is "Document", the second
  // column.
  EXPECT_TRUE(results->isColumnHidden(1));
  // Long paths lose their middle, not the file name; the tooltip has them whole.
  EXPECT_EQ(documents_list->textElideMode(), Qt::ElideMiddle);
  documents_list->Add("/a/long/path/to/the/letter.docx");
  // Row 0, column 0 is the entry just added; its tooltip keeps the path the elided text shortens.
  EXPECT_EQ(documents_list->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
            "/a/long/path/to/the/letter.docx");
  documents_list->Clear();
  EXPECT_TRUE(documents_list->font().bold());
  EXPECT_DOUBLE_EQ(documents_list->font().pointSizeF(), 9);
  EXPECT_TRUE(documents_list->toolTip().startsWith("Drag and drop files here. Double-click item"));
  EXPECT_EQ(results->toolTip(),
            "Double-click item to remove it. Move | line to right and out of window to reveal "
            "full names.");
}

// tests/CMakeLists.txt also runs this test under Xvfb: on a 1000-pixel-high screen at
// scale 2, on a narrow one (1024 by 768 at scale 2) and on a full HD screen.
TEST_F(Form1Test, FirstWindowFitsTheScreenAndItsListsKeepEightRows) {
  Start();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // A missing file makes the "Could not be read" list appear, so the size checks run with that
  // extra list taking room.
  form->AddPaths({documents + "/gone.txt"});  // "Could not be read" shows
  ASSERT_FALSE(List("UnreadableList")->isHidden());
  // Lets the layout settle after the list appears, before any geometry is read.
  QCoreApplication::processEvents();
  const QRect available = form->screen()->availableGeometry();
  EXPECT_LE(form->frameGeometry().width(), available.width());
  EXPECT_LE(form->frameGeometry().height(), available.height());
  const QWidget* status = form->statusBar();
  // QRect::bottom is top + height - 1, so the bar's lower edge may sit at most one pixel past it,
  // on the screen's last row.
  EXPECT_LE(status->mapToGlobal(QPoint(0, status->height())).y(), available.bottom() + 1);
  // Where the screen has the room, each list shows eight rows or more.
  if (available.height() < 800) return;
  for (const char* name : {"ListView1", "ListView2"}) {
    ListView* list = List(name);
    // An entry is needed so sizeHintForRow(0) has a row to measure.
    list->Add("/a/row");
    // Integer division counts whole rows only: a 200-pixel viewport with 22-pixel rows gives 9.
    const int rows = list->viewport()->height() / list->sizeHintForRow(0);
    EXPECT_GE(rows, 8) << name << " at " << available.height() << " pixels";
  }
}

TEST_F(Form1Test, ListsTakeTheRoomOfAGrowingWindow) {
  Start();
  form->show();
  QCoreApplication::processEvents();
  const int documents_height = List("ListView1")->height();
  const int results_height = List("ListView2")->height();
  const int button_height = Button("PushButton7")->height();
  // The column fills the list's width, and grows with it.
  EXPECT_EQ(List("ListView1")->columnWidth(0), List("ListView1")->viewport()->width());
  const int column_width = List("ListView1")->columnWidth(0);
  // The window grows 200 pixels wider and 240 taller; each list must then gain more than 80 of
  // those 240 pixels, while the buttons keep their height.
  form->resize(form->width() + 200, form->height() + 240);
  QCoreApplication::processEvents();
  EXPECT_GT(List("ListView1")->height(), documents_height + 80);
  EXPECT_GT(List("ListView2")->height(), results_height + 80);
  // The single column takes the whole 200 extra pixels, staying equal to the viewport's width.
  EXPECT_EQ(List("ListView1")->columnWidth(0), column_width + 200);
  EXPECT_EQ(Button("PushButton7")->height(), button_height);
  EXPECT_GT(Button("PushButton7")->width(), Button("PushButton1")->width() * 2);
}

TEST_F(Form1Test, FirstStartTicksTenAndElevenAndStoresOnlyThose) {
  Start();
  // Indexes 5 and 6 are the boxes captioned 10 and 11.
  EXPECT_THAT(Ticks(*form), ElementsAre(0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0));
  // Setting keys use the box index, not the length: "Phone Length5" is the box for 10.
  EXPECT_EQ(settings.ReadSetting("Phone Length5"), "1");
  EXPECT_EQ(settings.ReadSetting("Phone Length6"), "1");
  // A first start stores only the two defaults; the other nine keys stay absent until a click.
  EXPECT_FALSE(settings.Has("Phone Length0"));
  EXPECT_FALSE(settings.Has("Phone Length3"));

  // A click stores every box at once.
  form->findChild<QCheckBox*>("Check1_0")->click();
  // After one click the unticked boxes are written too, as "0".
  EXPECT_EQ(settings.ReadSetting("Phone Length0"), "1");
  EXPECT_EQ(settings.ReadSetting("Phone Length3"), "0");
  EXPECT_EQ(settings.ReadSetting("Phone Length6"), "1");
  EXPECT_EQ(form->PhoneLengths().GetTickState(0), kTicked);
}

TEST_F(Form1Test, TicksSurviveARestartThroughTheSettingsFile) {
  // The user's own store: the test program keeps it in a temporary XDG_CONFIG_HOME.
  QFile::remove(QtSettings().FileName());
  auto file_store = std::make_unique<QtSettings>();
  // The fixture's store now points at the file-backed settings, so the Start below reads and
  // writes that file.
  store = file_store.get();
  Start();
  form->show();
  for (const char* name :
       {"Check1_5", "Check1_6", "Check1_2", "ShowDocuments", "UnreadableMessages"})
    form->findChild<QCheckBox*>(name)->click();  // untick 10 and 11, tick 7, the options
  form->setGeometry(30, 40, 880, 720);
  form->close();
  // The form goes before its store, which is still there while the form closes.
  form.reset();
  file_store.reset();  // written out; read afresh as at a start
  file_store = std::make_unique<QtSettings>();
  store = file_store.get();
  Start();
  // Only index 2, the box for 7, comes back ticked: the stored zeros for 10 and 11 override the
  // first-start defaults.
  EXPECT_THAT(Ticks(*form), ElementsAre(0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(form->findChild<QCheckBox*>("ShowDocuments")->isChecked());
  EXPECT_FALSE(form->findChild<QCheckBox*>("UnreadableMessages")->isChecked());
  EXPECT_EQ(form->geometry(), QRect(30, 40, 880, 720));
  form.reset();
  QFile::remove(file_store->FileName());
}

TEST_F(Form1Test, TickThatCannotBeStoredIsReportedAndKept) {
  Start();
  // From here on every write to the store fails.
  settings.RefuseWrites(true);
  form->findChild<QCheckBox*>("Check1_2")->click();
  EXPECT_EQ(form->PhoneLengths().GetTickState(2), kTicked);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].title, "Application Error");
  EXPECT_NE(box.shown[0].text.find("in Brindlecast2021/08/31.Form1.Check1_Click at line 100"),
            std::string::npos);
}

TEST_F(Form1Test, LaterStartRestoresEveryBoxAndReportsABadValue) {
  settings.WriteSetting("Phone Length0", "1");
  settings.WriteSetting("Phone Length3", "2");
  settings.WriteSetting("Phone Length4", "7");
  settings.WriteSetting("Phone Length8", "1");
  Start();
  // "2" at index 3 restores a grey box, "7" at index 4 is no tick state and leaves it unticked,
  // and the absent keys 5 and 6 stay unticked: this is not a first start, so no defaults apply.
  EXPECT_THAT(Ticks(*form), ElementsAre(1, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0));
  // The bad value raises exactly one box, although four keys were read.
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].title, "Application Error");
  EXPECT_EQ(box.shown[0].style, kExclamation);
  EXPECT_NE(box.shown[0].text.find("\r\nin Brindlecast2021/08/31.Form1.Form_Load at line 144\r\r"
                                   "Please email screenshot of this message to "),
            std::string::npos);
  // A click on the grey box ticks it; no click makes it grey again.
  auto* grey = form->findChild<QCheckBox*>("Check1_3");
  // Clicking cycles only between ticked and unticked; the grey state never returns.
  grey->click();
  EXPECT_EQ(form->PhoneLengths().GetTickState(3), kTicked);
  grey->click();
  EXPECT_EQ(form->PhoneLengths().GetTickState(3), kUnticked);
}

TEST_F(Form1Test, FilesBesideTheProgramAreOptional) {
  QDir(QString::fromStdString(program_folder + "/Samples")).removeRecursively();
  Start();
  EXPECT_EQ(settings.ReadSetting("Snapshot", "absent"), "");
  // With no picture and no style file beside the program, the window starts plain and shows no
  // box.
  EXPECT_FALSE(form->HasHandPointer());
  EXPECT_TRUE(form->styleSheet().isEmpty());
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(Form1Test, HandPointerAndSkinAreLoadedAndABadPictureIsReported) {
  // DrawHandPointer's image saved as PNG is a readable picture for the start to load.
  ASSERT_TRUE(
      DrawHandPointer().save(QString::fromStdString(program_folder + kHandPointerFile), "PNG"));
  QDir(program_dir.path()).mkpath("x");
  std::ofstream(program_folder + "/x/o.cjs") << "QPushButton { color: navy; }";
  Start();
  EXPECT_TRUE(form->HasHandPointer());
  // The contents of x/o.cjs become the window's style sheet exactly as written.
  EXPECT_EQ(form->styleSheet(), "QPushButton { color: navy; }");
  EXPECT_TRUE(box.shown.empty());

  std::ofstream(program_folder + kHandPointerFile) << "not a picture";
  // Clearing the boxes shown so far means the count below belongs to the second start alone.
  box.shown.clear();
  Start();
  EXPECT_FALSE(form->HasHandPointer());
  ASSERT_EQ(box.shown.size(), 1u);
  // rfind at position 0 returns 0 only when the text begins with the searched string.
  EXPECT_EQ(box.shown[0].text.rfind(
                "Invalid picture\r\nin Brindlecast2021/08/31.Form1.Form_Load at line 106", 0),
            0u);
}

TEST_F(Form1Test, PointerTurnsToAHandOverButtonsUnlessTheHourglassShows) {
  Start();
  form->show();
  // Sends a synthetic move at (5, 5) inside the widget, so no real cursor is needed.
  auto move_over = [](QWidget* widget) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
  };
  move_over(Button("PushButton7"));
  EXPECT_EQ(form->MousePointer(), kHandPointer);
  move_over(form->findChild<QGroupBox*>("Frame1"));
  EXPECT_EQ(form->MousePointer(), kDefaultPointer);
  move_over(Button("PushButton5"));
  // Leaving a button for the list turns the hand back to the default pointer.
  move_over(List("ListView2")->viewport());
  EXPECT_EQ(form->MousePointer(), kDefaultPointer);
  form->SetMousePointer(kHourglass);
  move_over(Button("PushButton1"));
  move_over(List("ListView1")->viewport());
  // While the hourglass shows, passing over buttons and lists leaves it unchanged.
  EXPECT_EQ(form->MousePointer(), kHourglass);
}

TEST(ApplicationTitle, CutsWordsFromTheEndUntilFortyCharactersRemain) {
  // The third case is 50 characters: dropping "Iota" leaves 45, still over 40, and dropping
  // "Theta" leaves 39. The fourth keeps its single 45-character word, since no space is left to
  // cut at.
  const std::pair<std::string, std::string> cases[] = {
      {"Quillomar", "Quillomar"},                     // no space: kept whole
      {"Quillomar Phone Finder", "Quillomar Phone"},  // short, still loses its last word
      {"Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Iota",
       "Alpha Beta Gamma Delta Epsilon Zeta Eta"},
      {"Averyveryveryveryveryveryveryveryverylongword tail",
       "Averyveryveryveryveryveryveryveryverylongword"},
  };
  for (const auto& [product, title] : cases)
    EXPECT_EQ(ApplicationTitleFrom(product), title) << product;
}

TEST(MessageBoxErrorReport, ShowsTheApplicationErrorBox) {
  FakeMessageBox box;
  MessageBoxErrorReport report(box);
  report.ShowApplicationError("", "in Brindlecast2021/08/31.Form1.PushButton6_Click ", 112);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].title, "Application Error");
  // The style is given as the plain number 48 here.
  EXPECT_EQ(box.shown[0].style, 48);
  EXPECT_EQ(box.shown[0].text.rfind(
                "\r\nin Brindlecast2021/08/31.Form1.PushButton6_Click at line 112\r\r", 0),
            0u);
}

}  // namespace
}  // namespace quillomar::testing
