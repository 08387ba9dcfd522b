// SPDX-License-Identifier: GPL-3.0-or-later
// The finder choice on the window: digit counts or phone numbers of a country, kept in
// the settings, and the "International" column through the run and the three outputs.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "Form1Fixture.h"

namespace quillomar::testing {
namespace {

using ::testing::ElementsAre;

QComboBox* CountryBox(const Form1& form) {
  return form.findChild<QComboBox*>("Country");
}

void ChooseCountry(const Form1& form, const QString& code) {
  QComboBox* box = CountryBox(form);
  const int index = box->findData(code);
  ASSERT_GE(index, 0) << code.toStdString();
  box->setCurrentIndex(index);
  emit box->activated(index);
}

TEST_F(Form1Test, DigitCountsAreTheDefaultAndAFirstStartStoresNoChoice) {
  Start();
  EXPECT_TRUE(form->findChild<QRadioButton*>("MatchDigits")->isChecked());
  EXPECT_FALSE(form->findChild<QRadioButton*>("MatchPhone")->isChecked());
  EXPECT_EQ(form->findChild<QRadioButton*>("MatchPhone")->text().remove('&'), "Phone numbers");
  EXPECT_FALSE(CountryBox(*form)->isEnabled());
  EXPECT_TRUE(form->findChild<QGroupBox*>("Frame1")->isEnabled());
  EXPECT_FALSE(settings.Has("Match"));
  EXPECT_FALSE(settings.Has("Phone Country"));
  // Countries by name, sorted; the default one is chosen.
  QComboBox* countries = CountryBox(*form);
  EXPECT_GT(countries->count(), 200);
  for (int i = 1; i < countries->count(); ++i)
    EXPECT_LE(QString::localeAwareCompare(countries->itemText(i - 1), countries->itemText(i)), 0);
  // As people write them, small words in lower case.
  for (auto [code, name] : {std::pair{"GB", "United Kingdom"},
                            {"TT", "Trinidad and Tobago"},
                            {"IM", "Isle of Man"},
                            {"VC", "Saint Vincent and the Grenadines"},
                            {"BA", "Bosnia and Herzegovina"}})
    EXPECT_EQ(countries->itemText(countries->findData(code)), name) << code;
  EXPECT_EQ(countries->currentData().toString().toStdString(), form->Finder().region);
}

TEST_F(Form1Test, TheInternationalColumnShowsFromTheChoiceOnNotOnlyAfterARun) {
  settings.WriteSetting("Match", "phone");
  Start();
  ListView* results = List("ListView2");
  ASSERT_EQ(results->ColumnCount(), 3);
  EXPECT_EQ(results->ColumnText(2), "International");
  EXPECT_FALSE(results->isColumnHidden(1));
  form->findChild<QRadioButton*>("MatchDigits")->click();
  EXPECT_EQ(results->ColumnCount(), 2);
  EXPECT_EQ(results->ColumnText(2), "Document");
  // Rows of a run keep their columns until the next run.
  results->Add("555-0100");
  form->findChild<QRadioButton*>("MatchPhone")->click();
  EXPECT_EQ(results->ColumnCount(), 2);
}

TEST_F(Form1Test, TheCountryListOpensAboutTwentyRowsHigh) {
  Start();
  form->show();
  form->findChild<QRadioButton*>("MatchPhone")->click();
  QComboBox* countries = CountryBox(*form);
  countries->showPopup();
  QAbstractItemView* view = countries->view();
  ASSERT_TRUE(view->isVisible());
  const int rows = view->viewport()->height() / view->sizeHintForRow(0);
  EXPECT_GE(rows, 15);
  EXPECT_LE(rows, 21);
  countries->hidePopup();
}

TEST_F(Form1Test, PhoneModeListsTheInternationalColumnThroughEveryOutput) {
  Start();
  form->findChild<QRadioButton*>("MatchPhone")->click();
  EXPECT_EQ(settings.ReadSetting("Match"), "phone");
  EXPECT_FALSE(form->findChild<QGroupBox*>("Frame1")->isEnabled());
  EXPECT_TRUE(CountryBox(*form)->isEnabled());
  ChooseCountry(*form, "GB");
  EXPECT_EQ(settings.ReadSetting("Phone Country"), "GB");

  dialog.answers = {
      Write("letter.txt", "Tel. +44 (0)20 7946 0321, fax 020 7946 0322 on 31.08.2021.\r\n")};
  Click("PushButton1");
  Click("PushButton7");
  ListView* results = List("ListView2");
  ASSERT_EQ(results->ColumnCount(), 3);  // the last, "Document", shows only on request
  EXPECT_EQ(results->ColumnText(2), "International");
  EXPECT_TRUE(results->isColumnHidden(2));
  const ListModel model = results->ToModel();
  ASSERT_EQ(model.RowCount(), 2u);
  EXPECT_EQ(model.Cell(0, 0), "+44 (0)20 7946 0321");
  EXPECT_EQ(model.Cell(0, 1), "+442079460321");
  EXPECT_EQ(model.Cell(1, 1), "+442079460322");

  const std::string target = documents + "/numbers.csv";
  dialog.answers = {target};
  Click("PushButton2");
  EXPECT_EQ(Read(target),
            "Results,International,\r\n+44 (0)20 7946 0321,+442079460321\r\n"
            "020 7946 0322,+442079460322\r\n");
  Click("PushButton5");
  EXPECT_NE(clipboard.text.find("020 7946 0322      \t+442079460322"), std::string::npos)
      << clipboard.text;

  // The document column comes after them when it shows.
  form->findChild<QCheckBox*>("ShowDocuments")->click();
  EXPECT_EQ(results->ToModel().column_headers,
            (std::vector<std::string>{"Results", "International", "Document"}));
  EXPECT_EQ(results->ToModel().Cell(1, 1), "+442079460322");
  EXPECT_EQ(results->ToModel().Cell(1, 2), documents + "/letter.txt");
  form->findChild<QCheckBox*>("ShowDocuments")->click();

  // Back to digit counts: the next run lists one column again.
  form->findChild<QRadioButton*>("MatchDigits")->click();
  EXPECT_EQ(settings.ReadSetting("Match"), "digits");
  Click("PushButton7");
  EXPECT_EQ(results->ColumnCount(), 2);
  EXPECT_EQ(results->ColumnText(1), "Results");
  EXPECT_EQ(results->ColumnText(2), "Document");
  EXPECT_EQ(results->ToModel().ColumnCount(), 1u);
}

TEST_F(Form1Test, TheChoiceIsRestoredAndAnUnknownCountryFallsBack) {
  settings.WriteSetting("Match", "phone");
  settings.WriteSetting("Phone Country", "DE");
  Start();
  EXPECT_TRUE(form->findChild<QRadioButton*>("MatchPhone")->isChecked());
  EXPECT_EQ(form->Finder().mode, MatchMode::kPhone);
  EXPECT_EQ(CountryBox(*form)->currentData().toString(), "DE");

  settings.WriteSetting("Match", "words");
  settings.WriteSetting("Phone Country", "ZZ");
  Start();
  EXPECT_EQ(form->Finder().mode, MatchMode::kDigits);
  EXPECT_NE(form->Finder().region, "ZZ");
  EXPECT_EQ(CountryBox(*form)->currentData().toString().toStdString(), form->Finder().region);
}

}  // namespace
}  // namespace quillomar::testing
