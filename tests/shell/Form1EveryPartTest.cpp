// SPDX-License-Identifier: GPL-3.0-or-later
// The every-part tick: off by default, kept in the settings, and the run reads the parts
// it asks for, whichever way numbers are found.
#include <QCheckBox>
#include <QRadioButton>

#include "Form1Fixture.h"

namespace quillomar::testing {
namespace {

using ::testing::ElementsAre;

QCheckBox* EveryPartTick(const Form1& form) {
  return form.findChild<QCheckBox*>("EveryPart");
}

// Every document has a footer with a fax number, read only with every part.
ReadResult ReadWithFooter(const std::string&, DocumentParts parts, const ReadWatch&) {
  std::string text = "Call 212-555-0147\r";
  if (parts == DocumentParts::kAll) text += "Fax 212-555-0199\r";
  return ReadResult::Text(text);
}

TEST_F(Form1Test, EveryPartIsOffByDefaultAndAFirstStartStoresNothing) {
  Start();
  QCheckBox* tick = EveryPartTick(*form);
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(tick->text().remove('&'), "Also read headers, footers, notes, comments and text boxes");
  EXPECT_TRUE(tick->isVisibleTo(form.get()));
  EXPECT_FALSE(tick->isChecked());
  EXPECT_FALSE(settings.Has("Every Part"));
}

TEST_F(Form1Test, EveryPartIsStoredAndRestored) {
  Start();
  EveryPartTick(*form)->click();
  EXPECT_EQ(settings.ReadSetting("Every Part"), "1");
  Start();
  EXPECT_TRUE(EveryPartTick(*form)->isChecked());
  EveryPartTick(*form)->click();
  EXPECT_EQ(settings.ReadSetting("Every Part"), "0");
  Start();
  EXPECT_FALSE(EveryPartTick(*form)->isChecked());
}

TEST_F(Form1Test, TheRunReadsThePartsTheTickChoosesInBothModes) {
  settings.WriteSetting("Phone Country", "US");
  Start(2, ReadWithFooter);
  dialog.answers = {Write("letter.txt", "")};
  Click("PushButton1");
  Click("PushButton7");
  EXPECT_THAT(Texts("ListView2"), ElementsAre("212-555-0147"));
  EveryPartTick(*form)->click();
  Click("PushButton7");
  EXPECT_THAT(Texts("ListView2"), ElementsAre("212-555-0147", "212-555-0199"));

  form->findChild<QRadioButton*>("MatchPhone")->click();
  Click("PushButton7");
  EXPECT_THAT(Texts("ListView2"), ElementsAre("212-555-0147", "212-555-0199"));
  EveryPartTick(*form)->click();
  Click("PushButton7");
  EXPECT_THAT(Texts("ListView2"), ElementsAre("212-555-0147"));
}

}  // namespace
}  // namespace quillomar::testing
