// SPDX-License-Identifier: GPL-3.0-or-later
// The scanned-pages tick: off by default and kept in the settings; each run tells the
// readers whether and in which languages to recognise; pictures join the file dialog's
// filter only while it is ticked; without it a scanned PDF says how to read it.
#include <QCheckBox>
#include <QPushButton>
#include <QStatusBar>

#include <atomic>
#include <chrono>
#include <thread>

#include "Form1Fixture.h"
#include "readers/pdf/TextPdf.h"
#include "run/OcrLanguages.h"

namespace quillomar::testing {
namespace {

using ::testing::ElementsAre;

QCheckBox* ScannedPagesTick(const Form1& form) {
  return form.findChild<QCheckBox*>("ReadScannedPages");
}

TEST_F(Form1Test, ScannedPagesTickIsOffByDefaultStoredAndRestored) {
  Start();
  QCheckBox* tick = ScannedPagesTick(*form);
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(tick->text().remove('&'), "Read scanned pages and pictures (slower)");
  EXPECT_TRUE(tick->isVisibleTo(form.get()));
  EXPECT_FALSE(tick->isChecked());
  EXPECT_FALSE(settings.Has("Read Scanned Pages"));
  tick->click();
  EXPECT_EQ(settings.ReadSetting("Read Scanned Pages"), "1");
  Start();
  EXPECT_TRUE(ScannedPagesTick(*form)->isChecked());
  ScannedPagesTick(*form)->click();
  EXPECT_EQ(settings.ReadSetting("Read Scanned Pages"), "0");
}

TEST_F(Form1Test, EachRunTellsTheReadersTheLanguagesOfTheTick) {
  settings.WriteSetting("Phone Country", "DE");
  Start();
  dialog.answers = {Write("letter.txt", "030 1234 5678")};
  Click("PushButton1");
  EXPECT_EQ(dialog.filter.find("*.png"), std::string::npos) << dialog.filter;
  Click("PushButton7");
  ScannedPagesTick(*form)->click();
  Click("PushButton7");
  EXPECT_THAT(recognition_choices, ElementsAre("", OcrLanguagesForCountries("DE")));
  EXPECT_EQ(recognition_choices.back().substr(0, 3), "eng");
  dialog.answers = {""};
  Click("PushButton1");
  EXPECT_NE(dialog.filter.find("*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.gif;*.webp"),
            std::string::npos)
      << dialog.filter;
}

// A document's time, finding its numbers included, is the time the readers were given
// for the choice: a recognising reader has more than the usual 30 s.
TEST_F(Form1Test, EachRunGivesADocumentTheTimeOfItsReaders) {
  settings.WriteSetting("Match", "phone");
  settings.WriteSetting("Phone Country", "DE");
  recognition_time = std::chrono::seconds(1);
  Start(2, [](const std::string&, DocumentParts, const ReadWatch&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    return ReadResult::Text("030 1234 5678\r");
  });
  dialog.answers = {Write("letter.txt", "")};
  Click("PushButton1");
  Click("PushButton7");
  EXPECT_EQ(List("ListView2")->Count(), 1);
  ScannedPagesTick(*form)->click();
  Click("PushButton7");
  EXPECT_EQ(List("ListView2")->Count(), 0);
  ListView* unreadable = form->findChild<ListView*>("UnreadableList");
  ASSERT_EQ(unreadable->Count(), 1);
  EXPECT_EQ(unreadable->CellText(1, 2), "took longer than 1 s, finding its numbers");
}

// A long scan: the status line tells its pages and the time left, and Stop ends the run
// without waiting for the pages still to read.
TEST_F(Form1Test, AScanShowsItsPagesAndStopsBetweenThem) {
  std::atomic<bool> stopped_reading = false;
  Start(2, [&](const std::string&, DocumentParts, const ReadWatch& watch) {
    watch.pages({1, 4, std::chrono::seconds(2)});
    for (int i = 0; i < 30'000 && !watch.stop.stop_requested(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopped_reading = watch.stop.stop_requested();
    return ReadResult::Text("030 1234 5678\r");
  });
  dialog.answers = {Write("scan.tif", "")};
  Click("PushButton1");
  QStringList statuses;
  QObject::connect(form->statusBar(), &QStatusBar::messageChanged, [&](const QString& text) {
    statuses.append(text);
    if (text.contains(QStringLiteral("pages")))
      form->findChild<QPushButton*>("StopButton")->click();
  });
  Click("PushButton7");
  EXPECT_TRUE(statuses.contains("Reading 1 of 1: scan.tif (1 of 4 pages, about 10 s left)"))
      << statuses.join('|').toStdString();
  EXPECT_EQ(form->statusBar()->currentMessage(), "Stopped after 0 of 1 documents");
  EXPECT_TRUE(stopped_reading);
  EXPECT_EQ(List("ListView2")->Count(), 0);
}

TEST_F(Form1Test, AScannedPdfSaysHowToReadIt) {
  Start();
  const std::string scan =
      Write("scan.pdf", MakePicturePdf({{"/Width 1 /Height 1 /ColorSpace /DeviceGray "
                                         "/BitsPerComponent 8",
                                         std::string(1, '\0'),
                                         72,
                                         72,
                                         {}}}));
  dialog.answers = {scan};
  Click("PushButton1");
  Click("PushButton7");
  ListView* unreadable = form->findChild<ListView*>("UnreadableList");
  ASSERT_EQ(unreadable->Count(), 1);
  EXPECT_EQ(unreadable->CellText(1, 2),
            "no text layer (scanned image): turn on Read scanned pages");
}

}  // namespace
}  // namespace quillomar::testing
