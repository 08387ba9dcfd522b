// SPDX-License-Identifier: GPL-3.0-or-later
// The finder choice on the window: digit counts or phone numbers of a country, kept in
// the settings, and the "International" column through the run and the three outputs.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "Form1Fixture.h"

namespace quillomar::testing {
namespace {

using ::testing::ElementsAre;

// Looks the country box up by object name; findChild gives null when no child has that name.
QComboBox* CountryBox(const Form1& form) {
  return form.findChild<QComboBox*>("Country");
}

// Picks a country the way a user would: it finds the item by its code, sets it, then emits
// activated itself, since setCurrentIndex only emits the index-change signals and not activated.
void ChooseCountry(const Form1& form, const QString& code) {
  QComboBox* box = CountryBox(form);
  const int index = box->findData(code);
  // findData returns -1 for a code the box does not hold. The assertion records the failure and
  // returns from this helper before setCurrentIndex(-1) would clear the box.
  ASSERT_GE(index, 0) << code.toStdString();
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// Checks the defaults on a first start: digit counts, the country box off, the digit frame on, and
// no "Match" or "Phone Country" setting written.
TEST_F(Form1Test, DigitCountsAreTheDefaultAndAFirstStartStoresNoChoice) {
  Start();
  EXPECT_TRUE(form->findChild<QRadioButton*>("MatchDigits")->isChecked());
  EXPECT_FALSE(form->findChild<QRadioButton*>("MatchPhone")->isChecked());
  // remove('&') drops the mnemonic marker, so the label is compared as it reads.
  EXPECT_EQ(form->findChild<QRadioButton*>("MatchPhone")->text().remove('&'), "Phone numbers");
  EXPECT_FALSE(CountryBox(*form)->isEnabled());
  EXPECT_TRUE(form->findChild<QGroupBox*>("Frame1")->isEnabled());
  EXPECT_FALSE(settings.Has("Match"));
  EXPECT_FALSE(settings.Has("Phone Country"));
  // Countries by name, sorted; the default one is chosen.
  QComboBox* countries = CountryBox(*form);
  EXPECT_GT(countries->count(), 200);
  // Comparing each neighbouring pair with localeAwareCompare is enough to prove the whole list is
  // sorted.
  for (int i = 1; i < countries->count(); ++i)
    EXPECT_LE(QString::localeAwareCompare(countries->itemText(i - 1), countries->itemText(i)), 0);
  // As people write them, small words in lower case.
  for (auto [code, name] : {std::pair{"GB", "United Kingdom"},
                            {"TT", "Trinidad and Tobago"},
                            {"IM", "Isle of Man"},
                            {"VC", "Saint Vincent and the Grenadines"},
                            {"BA", "Bosnia and Herzegovina"}})
    EXPECT_EQ(countries->itemText(countries->findData(code)), name) << code;
  // The box's selected code and the finder's region must agree from the start.
  EXPECT_EQ(countries->currentData().toString().toStdString(), form->Finder().region);
}

// With "phone" stored, the columns are already set when the window opens, before any run.
TEST_F(Form1Test, TheInternationalColumnShowsFromTheChoiceOnNotOnlyAfterARun) {
  settings.WriteSetting("Match", "phone");
  Start();
  ListView* results = List("ListView2");
  // ColumnCount and ColumnText count from 1 (Results, International, Document), while
  // isColumnHidden takes Qt's 0-based index, so isColumnHidden(1) here means International.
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
  // Visible rows are the popup viewport's height divided by the height of row 0. The 15 to 21
  // range leaves room for styles that pad rows differently.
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

  // Write returns the path of the file it made, which the fake open dialog then answers with.
  dialog.answers = {
      Write("letter.txt", "Tel. +44 (0)20 7946 0321, fax 020 7946 0322 on 31.08.2021.\r\n")};
  Click("PushButton1");
  Click("PushButton7");
  ListView* results = List("ListView2");
  ASSERT_EQ(results->ColumnCount(), 3);  // the last, "Document", shows only on request
  EXPECT_EQ(results->ColumnText(2), "International");
  // Index 2 is the Document column: it is counted but stays hidden until "Show documents" is
  // ticked.
  EXPECT_TRUE(results->isColumnHidden(2));
  const ListModel model = results->ToModel();
  ASSERT_EQ(model.RowCount(), 2u);
  // The first cell keeps the number as written, including "(0)". The international column
  // normalises both numbers against GB, and the other digits in the line yield no row.
  EXPECT_EQ(model.Cell(0, 0), "+44 (0)20 7946 0321");
  EXPECT_EQ(model.Cell(0, 1), "+442079460321");
  EXPECT_EQ(model.Cell(1, 1), "+442079460322");

  const std::string target = documents + "/numbers.csv";
  dialog.answers = {target};
  Click("PushButton2");
  // In the comma file only the header row ends with a trailing comma.
  EXPECT_EQ(Read(target),
            "Results,International,\r\n+44 (0)20 7946 0321,+442079460321\r\n"
            "020 7946 0322,+442079460322\r\n");
  Click("PushButton5");
  // The clipboard pads the shorter number with spaces to the column width before the tab.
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
  // The view still counts the hidden Document column (2), while the model holds only the one shown
  // column.
  EXPECT_EQ(results->ToModel().ColumnCount(), 1u);
}

// Scans the tick list for the item whose UserRole data is the code. It returns null when no item
// matches, and callers dereference it directly.
QListWidgetItem* CountryCheck(const Form1& form, const QString& code) {
  auto* list = form.findChild<QListWidget*>("CountryChecks");
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->data(Qt::UserRole).toString() == code) return list->item(row);
  return nullptr;
}

// Further countries are ticked in a searchable list; the country box's comes first, the
// others in the order ticked, and the list is kept in the settings.
TEST_F(Form1Test, SeveralCountriesAreChosenInOrderAndRemembered) {
  Start();
  form->findChild<QRadioButton*>("MatchPhone")->click();
  ChooseCountry(*form, "DE");
  auto* more = form->findChild<QPushButton*>("MoreCountries");
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->isEnabled());
  EXPECT_EQ(more->text(), "Se&veral countries");
  // The country already chosen in the box is hidden from the tick list, so it cannot be ticked
  // twice.
  EXPECT_TRUE(CountryCheck(*form, "DE")->isHidden());  // the country box's own

  auto* search = form->findChild<QLineEdit*>("CountrySearch");
  search->setText("aus");  // Australia, Austria
  EXPECT_FALSE(CountryCheck(*form, "AT")->isHidden());
  EXPECT_FALSE(CountryCheck(*form, "AU")->isHidden());
  EXPECT_TRUE(CountryCheck(*form, "CH")->isHidden());
  // "ch" matches Switzerland only by its code, which shows the search looks at codes as well as
  // names.
  search->setText("ch");  // the code as well as the names
  EXPECT_FALSE(CountryCheck(*form, "CH")->isHidden());
  search->clear();

  CountryCheck(*form, "CH")->setCheckState(Qt::Checked);
  CountryCheck(*form, "AT")->setCheckState(Qt::Checked);
  // The region is the box's country followed by the ticked ones in tick order, joined by commas,
  // e.g. DE then CH then AT gives "DE,CH,AT".
  EXPECT_EQ(form->Finder().region, "DE,CH,AT");
  EXPECT_EQ(settings.ReadSetting("Phone Country"), "DE,CH,AT");
  EXPECT_EQ(more->text(), "Se&veral countries (CH, AT)");
  CountryCheck(*form, "CH")->setCheckState(Qt::Unchecked);
  EXPECT_EQ(settings.ReadSetting("Phone Country"), "DE,AT");
  // Choosing a ticked country in the box moves it first.
  ChooseCountry(*form, "AT");
  // After AT is picked in the box the region is "AT" alone, and DE is not carried over as a
  // further country.
  EXPECT_EQ(form->Finder().region, "AT");

  // On restart the first code of the stored list goes to the box and the rest come back as ticks.
  settings.WriteSetting("Phone Country", "AT,DE");
  Start();
  EXPECT_EQ(CountryBox(*form)->currentData().toString(), "AT");
  EXPECT_EQ(CountryCheck(*form, "DE")->checkState(), Qt::Checked);
  dialog.answers = {Write("offices.txt", "Wien 01 5131234\nBerlin 030 1234567\n")};
  Click("PushButton1");
  Click("PushButton7");
  const ListModel model = List("ListView2")->ToModel();
  ASSERT_EQ(model.RowCount(), 2u);
  // Each number gets the prefix of the country that fits it: the Vienna number +43, the Berlin one
  // +49.
  EXPECT_EQ(model.Cell(0, 1), "+4315131234");
  EXPECT_EQ(model.Cell(1, 1), "+49301234567");
}

// "Show context" and "Show number type" add their columns after International in phone
// mode; they are kept in the settings and have nothing to show for digit counts.
TEST_F(Form1Test, TheContextAndTypeColumnsShowOnRequest) {
  Start();
  auto* context = form->findChild<QCheckBox*>("ShowContext");
  auto* type = form->findChild<QCheckBox*>("ShowNumberType");
  ASSERT_NE(context, nullptr);
  ASSERT_NE(type, nullptr);
  // The two ticks stay disabled until phone mode is chosen.
  EXPECT_FALSE(context->isEnabled());
  form->findChild<QRadioButton*>("MatchPhone")->click();
  ChooseCountry(*form, "GB");
  context->click();
  type->click();
  EXPECT_EQ(settings.ReadSetting("Show Context"), "1");
  EXPECT_EQ(settings.ReadSetting("Show Number Type"), "1");
  dialog.answers = {Write("letter.txt", "Fax: 020 7946 0322\r\n")};
  Click("PushButton1");
  Click("PushButton7");
  const ListModel model = List("ListView2")->ToModel();
  EXPECT_EQ(model.column_headers,
            (std::vector<std::string>{"Results", "International", "Context", "Type"}));
  ASSERT_EQ(model.RowCount(), 1u);
  // Context is the text just before the number, here "Fax:".
  EXPECT_EQ(model.Cell(0, 2), "Fax:");
  EXPECT_EQ(model.Cell(0, 3), "fixed line");
  // A second Start builds a new window from the stored settings, which proves the ticks were
  // persisted.
  Start();
  EXPECT_TRUE(form->findChild<QCheckBox*>("ShowContext")->isChecked());
  EXPECT_TRUE(form->Finder().context && form->Finder().type);
}

TEST_F(Form1Test, TheChoiceIsRestoredAndAnUnknownCountryFallsBack) {
  settings.WriteSetting("Match", "phone");
  settings.WriteSetting("Phone Country", "DE");
  Start();
  EXPECT_TRUE(form->findChild<QRadioButton*>("MatchPhone")->isChecked());
  EXPECT_EQ(form->Finder().mode, MatchMode::kPhone);
  EXPECT_EQ(CountryBox(*form)->currentData().toString(), "DE");

  // An unknown mode and an unknown country both fall back: digit counts, and a real country on
  // which the box and the finder agree.
  settings.WriteSetting("Match", "words");
  settings.WriteSetting("Phone Country", "ZZ");
  Start();
  EXPECT_EQ(form->Finder().mode, MatchMode::kDigits);
  EXPECT_NE(form->Finder().region, "ZZ");
  EXPECT_EQ(CountryBox(*form)->currentData().toString().toStdString(), form->Finder().region);
}

}  // namespace
}  // namespace quillomar::testing
