// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/PhoneNumberFinder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <phonenumbers/phonenumberutil.h>

#include "ParamName.h"
#include "base/RecordingErrorReport.h"

namespace quillomar {
namespace {

using ::testing::IsEmpty;
using Found = std::vector<std::pair<std::string, std::string>>;  // written, E.164

Found Find(std::string_view text, const std::string& region) {
  testing::RecordingErrorReport report;
  SeenNumbers seen;
  Found found;
  for (FoundNumber& number : PhoneNumberFinder(region, report).FindNumbers(text, seen))
    found.emplace_back(number.written, number.columns.at(0));
  EXPECT_THAT(report.errors, IsEmpty());
  return found;
}

struct HabitCase {
  std::string region, text;
  Found expected;
  friend void PrintTo(const HabitCase& c, std::ostream* os) {
    *os << c.region << " " << ::testing::PrintToString(c.text);
  }
};

class PhoneHabitTest : public ::testing::TestWithParam<HabitCase> {};

std::string HabitName(const ::testing::TestParamInfo<HabitCase>& info) {
  return testing::ParamName(info.param.region + " " + info.param.text);
}

TEST_P(PhoneHabitTest, FindsTheNumberAsWritten) {
  EXPECT_EQ(Find(GetParam().text, GetParam().region), GetParam().expected);
}

// How people write numbers: national and international styles, the trunk prefix in
// brackets, "00" before a country code, no-break spaces, Word's hyphens, line breaks.
INSTANTIATE_TEST_SUITE_P(
    Habits, PhoneHabitTest,
    ::testing::Values(
        HabitCase{"US", "Call (201) 555-0123 today.", {{"(201) 555-0123", "+12015550123"}}},
        HabitCase{"US", "Tel 201.555.0123", {{"201.555.0123", "+12015550123"}}},
        // A comma ends a label: the number is not the invoice's.
        HabitCase{"US", "Invoice, 201-555-0123", {{"201-555-0123", "+12015550123"}}},
        HabitCase{"US",
                  "1-201-555-0123 or +1 201 555 0124",
                  {{"1-201-555-0123", "+12015550123"}, {"+1 201 555 0124", "+12015550124"}}},
        HabitCase{"GB", "Ring 020 7946 0321.", {{"020 7946 0321", "+442079460321"}}},
        HabitCase{
            "GB",
            "Tel: +44 (0)20 7946 0321, fax +44 20 7946 0322",
            {{"+44 (0)20 7946 0321", "+442079460321"}, {"+44 20 7946 0322", "+442079460322"}}},
        HabitCase{"DE",
                  "Tel. 030/123456 oder +49 (0)30 1234567",
                  {{"030/123456", "+4930123456"}, {"+49 (0)30 1234567", "+49301234567"}}},
        HabitCase{"FR", "Appelez le 01 23 45 67 89.", {{"01 23 45 67 89", "+33123456789"}}},
        HabitCase{"FR", "01.23.45.67.89", {{"01.23.45.67.89", "+33123456789"}}},
        HabitCase{"DE", "030.123.456", {{"030.123.456", "+4930123456"}}},
        HabitCase{"AT", "0043 1 234562439", {{"0043 1 234562439", "+431234562439"}}},
        // Italy's (0) belongs to fixed-line numbers; elsewhere it is a trunk prefix.
        HabitCase{"IT", "+39 (0)6 1234 5678", {{"+39 (0)6 1234 5678", "+390612345678"}}},
        HabitCase{"IT", "+39 (0)312 345 0656", {{"+39 (0)312 345 0656", "+393123450656"}}},
        HabitCase{"JP", "+81 90-1234-5678", {{"+81 90-1234-5678", "+819012345678"}}},
        HabitCase{"JP", "03-1234-5678", {{"03-1234-5678", "+81312345678"}}},
        // Full-width digits and signs, listed as written: the full-width hyphen-minus,
        // brackets and plus, the minus sign, and the prolonged sound mark typed for a dash.
        HabitCase{
            "JP",
            "TEL\uff1a\uff10\uff13\uff0d\uff11\uff12\uff13\uff14\uff0d\uff15\uff16\uff17\uff18"
            "\uff08\u4ee3\u8868\uff09",
            {{"\uff10\uff13\uff0d\uff11\uff12\uff13\uff14\uff0d\uff15\uff16\uff17\uff18",
              "+81312345678"}}},
        HabitCase{"JP",
                  "\u96fb\u8a71 \uff10\uff13\uff08\uff11\uff12\uff13\uff14\uff09\uff15\uff16\uff17"
                  "\uff18\u3002",
                  {{"\uff10\uff13\uff08\uff11\uff12\uff13\uff14\uff09\uff15\uff16\uff17\uff18",
                    "+81312345678"}}},
        HabitCase{"JP",
                  "\uff0b\uff18\uff11\u3000\uff19\uff10\u2212\uff11\uff12\uff13\uff14\u2212"
                  "\uff15\uff16\uff17\uff18",
                  {{"\uff0b\uff18\uff11\u3000\uff19\uff10\u2212\uff11\uff12\uff13\uff14\u2212"
                    "\uff15\uff16\uff17\uff18",
                    "+819012345678"}}},
        HabitCase{
            "JP",
            "\uff10\uff19\uff10\u30fc\uff11\uff12\uff13\uff14\u30fc\uff15\uff16\uff17\uff18 "
            "03\u30fc1234\u30fc5679",
            {{"\uff10\uff19\uff10\u30fc\uff11\uff12\uff13\uff14\u30fc\uff15\uff16\uff17\uff18",
              "+819012345678"},
             {"03\u30fc1234\u30fc5679", "+81312345679"}}},
        // Chinese, Japanese and Korean write numbers straight after and before words.
        HabitCase{"JP", "\u96fb\u8a7103-1234-5678\u307e\u3067", {{"03-1234-5678", "+81312345678"}}},
        HabitCase{"JP",
                  "\u554f\u3044\u5408\u308f\u305b\u306f\uff10\uff13\uff0d\uff11\uff12"
                  "\uff13\uff14\uff0d\uff15\uff16\uff17\uff18\u3078",
                  {{"\uff10\uff13\uff0d\uff11\uff12\uff13\uff14\uff0d\uff15\uff16\uff17"
                    "\uff18",
                    "+81312345678"}}},
        HabitCase{"CN", "\u7535\u8bdd010-12345678", {{"010-12345678", "+861012345678"}}},
        // Mobile numbers some countries write without the trunk prefix their fixed lines
        // carry (a fixed line without it stays out: see the look-alikes).
        HabitCase{"CN", "\u624b\u673a13812345678", {{"13812345678", "+8613812345678"}}},
        HabitCase{"IN",
                  "Mobile 98765 43210, office 011 2345 6789",
                  {{"98765 43210", "+919876543210"}, {"011 2345 6789", "+911123456789"}}},
        HabitCase{"KR", "\uc804\ud68402-2123-4567\ub85c", {{"02-2123-4567", "+82221234567"}}},
        HabitCase{"AU", "Mobile 0061 412 345 678", {{"0061 412 345 678", "+61412345678"}}},
        HabitCase{"AU", "(02) 9876 5432", {{"(02) 9876 5432", "+61298765432"}}},
        HabitCase{"US", "From abroad: 0044 20 7946 0321", {{"0044 20 7946 0321", "+442079460321"}}},
        // A country with no trunk prefix, written with one anyway.
        HabitCase{"DK", "+45 (0)32 12 34 56", {{"+45 (0)32 12 34 56", "+4532123456"}}},
        HabitCase{"ES", "+34 (0)912 345 678", {{"+34 (0)912 345 678", "+34912345678"}}},
        // Italy keeps its leading zero in international form.
        HabitCase{"IT", "+39 06 1234 5678", {{"+39 06 1234 5678", "+390612345678"}}},
        // No-break space, narrow no-break space, figure space, non-breaking hyphen.
        HabitCase{"GB",
                  "Tel.\u00a0020\u00a07946\u00a00321\u00a0",
                  {{"020\u00a07946\u00a00321", "+442079460321"}}},
        HabitCase{"FR",
                  "01\u202f23\u202f45\u202f67\u202f89",
                  {{"01\u202f23\u202f45\u202f67\u202f89", "+33123456789"}}},
        HabitCase{"DE", "030\u2007123456", {{"030\u2007123456", "+4930123456"}}},
        HabitCase{"US", "201\u2011555\u20110123", {{"201\u2011555\u20110123", "+12015550123"}}},
        HabitCase{"US", "201\u2013555\u20130123", {{"201\u2013555\u20130123", "+12015550123"}}},
        // A line break inside a table cell (the readers give it as CR).
        HabitCase{"GB", "020 7946\r0321\r", {{"020 7946 0321", "+442079460321"}}},
        // Two numbers in one run, and the same number again in another style.
        HabitCase{"DE",
                  "030/123456 / 030/654321, +49 30 123456",
                  {{"030/123456", "+4930123456"}, {"030/654321", "+4930654321"}}},
        HabitCase{"GB", "020 7946 0321 24 hours a day", {{"020 7946 0321", "+442079460321"}}},
        HabitCase{"US",
                  "(201) 555-0123 (201) 555-0124",
                  {{"(201) 555-0123", "+12015550123"}, {"(201) 555-0124", "+12015550124"}}},
        // An extension after "x" stays out; a long list of numbers is read through.
        HabitCase{"GB", "020-7946-0328x9.", {{"020-7946-0328", "+442079460328"}}},
        HabitCase{"FR",
                  "06 12 34 56 78 / 01-23-45-67-89 / +33 (0)1 23 45 67 80.",
                  {{"06 12 34 56 78", "+33612345678"},
                   {"01-23-45-67-89", "+33123456789"},
                   {"+33 (0)1 23 45 67 80", "+33123456780"}}},
        HabitCase{"GB", "(+44) 20 7946 0321", {{"(+44) 20 7946 0321", "+442079460321"}}},
        // International numbers are found whatever the country.
        HabitCase{"JP", "London +44 20 7946 0321", {{"+44 20 7946 0321", "+442079460321"}}},
        // National numbers read for the chosen country only.
        HabitCase{"GB", "(201) 555-0123", {}}),
    HabitName);

// Every dash the finder takes between digit groups: the hyphen-minus, the hyphens and
// dashes from U+2010 to the horizontal bar, the minus sign, the soft hyphen, and the
// full-width hyphen-minus and prolonged sound mark typed for one.
TEST(PhoneNumberFinder, ReadsEveryDashBetweenDigitGroups) {
  for (const std::string dash : {"-", "\u2010", "\u2011", "\u2012", "\u2013", "\u2014", "\u2015",
                                 "\u2212", "\u00ad", "\uff0d", "\u30fc"}) {
    const std::string written = "201" + dash + "555" + dash + "0123";
    EXPECT_EQ(Find("Call " + written + " now.", "US"), (Found{{written, "+12015550123"}}))
        << ::testing::PrintToString(dash);
  }
}

struct LookAlikeCase {
  std::string region, text;
  friend void PrintTo(const LookAlikeCase& c, std::ostream* os) {
    *os << c.region << " " << ::testing::PrintToString(c.text);
  }
};

// Digits just before a number (a postcode, a room, a customer number, an extension
// column) never take it down, on the same line or the line before.
INSTANTIATE_TEST_SUITE_P(
    DigitsBefore, PhoneHabitTest,
    ::testing::Values(
        HabitCase{
            "US", "New York, NY 10001\n+1 212 555 0199\n", {{"+1 212 555 0199", "+12125550199"}}},
        HabitCase{
            "US", "Gainesville, FL 32606\r(352) 333-9790", {{"(352) 333-9790", "+13523339790"}}},
        HabitCase{"US", "Suite 400 (352) 333-9790", {{"(352) 333-9790", "+13523339790"}}},
        HabitCase{"US",
                  "Stevens Point, Wisconsin 54481 (800) 236-8866.",
                  {{"(800) 236-8866", "+18002368866"}}},
        HabitCase{"GB", "Room 12\n+44 20 7946 0321", {{"+44 20 7946 0321", "+442079460321"}}},
        HabitCase{"DE", "Kundennummer 4711\n030 1234567", {{"030 1234567", "+49301234567"}}},
        HabitCase{"GB", "Ref 12345\n020 7946 0321", {{"020 7946 0321", "+442079460321"}}},
        HabitCase{"GB", "Ext 4711 +44 20 7946 0321", {{"+44 20 7946 0321", "+442079460321"}}},
        // One short group that a word labels, then a number with its trunk prefix after a
        // space; not a figure written with slashes or dashes, nor a line of figures.
        HabitCase{"GB", "Room 204 020 7946 0222", {{"020 7946 0222", "+442079460222"}}},
        HabitCase{"DE", "Raum 12 0171 2345678", {{"0171 2345678", "+491712345678"}}},
        HabitCase{"AT", "Case Ro 2022/05/0981", {}}, HabitCase{"IT", "see 569-04-0344.", {}},
        HabitCase{"GB", "Total 1234 0113 456 7890 12", {}},
        HabitCase{"GB",
                  "Anna Berg 204 +44 20 7946 0321\nJon Roe 205 +44 20 7946 0322",
                  {{"+44 20 7946 0321", "+442079460321"}, {"+44 20 7946 0322", "+442079460322"}}},
        HabitCase{"DE",
                  "030 12340000\n030 12340001",
                  {{"030 12340000", "+493012340000"}, {"030 12340001", "+493012340001"}}},
        // A number still goes on over one line break where its line alone makes none.
        HabitCase{"US", "Call 212-\n555-0147 now", {{"212- 555-0147", "+12125550147"}}},
        // Figures of a table stay figures, wherever a line of them starts.
        HabitCase{"US", "$55 60 65 70 75 80 85 90 95 100 105 110", {}},
        HabitCase{"DE", "0.7395\n0.2605\n0.0647\n12\n34\n0.1641\n", {}},
        HabitCase{"FR", "1 85 05 78 006 084 36", {}}),
    HabitName);

// Germany, Austria and Switzerland: the trunk prefix in brackets with spaces, a space
// after the slash, and the switchboard "- 0" or an extension after the main number,
// which belong to the number.
INSTANTIATE_TEST_SUITE_P(
    DialledThrough, PhoneHabitTest,
    ::testing::Values(
        HabitCase{"DE", "Telefon: (0 30) 25 992 - 0", {{"(0 30) 25 992 - 0", "+4930259920"}}},
        HabitCase{"DE", "Tel 030 25992-0", {{"030 25992-0", "+4930259920"}}},
        HabitCase{"DE", "Tel 089 2195-0", {{"089 2195-0", "+498921950"}}},
        HabitCase{"DE", "Tel (0 89) 21 95 - 34 02", {{"(0 89) 21 95 - 34 02", "+498921953402"}}},
        HabitCase{"DE", "Tel 0 89 / 21 95 - 0", {{"0 89 / 21 95 - 0", "+498921950"}}},
        HabitCase{"DE", "Tel (0 36 41) 40 - 54", {{"(0 36 41) 40 - 54", "+4936414054"}}},
        HabitCase{"US", "Tel +49 30 25992-0", {{"+49 30 25992-0", "+4930259920"}}},
        HabitCase{"AT", "Tel 0676/ 344 9971", {{"0676/ 344 9971", "+436763449971"}}},
        HabitCase{"DE",
                  "Tel. 030/123456 / 030/654321",
                  {{"030/123456", "+4930123456"}, {"030/654321", "+4930654321"}}},
        HabitCase{"US", "Home page: 202-456-1111", {{"202-456-1111", "+12024561111"}}},
        // A country column before an international number is no label.
        HabitCase{"US", "FR\t+33 1 45 29 46 63", {{"+33 1 45 29 46 63", "+33145294663"}}},
        // A list item's number on the next line is not a digit of this line's number.
        HabitCase{"AT",
                  "9. 0664-120995\n10. 0664-120996",
                  {{"0664-120995", "+43664120995"}, {"0664-120996", "+43664120996"}}},
        // Minutes of a time before, a duration after: a call log.
        HabitCase{"DE",
                  "11.07.2024 14:06 0049 1512 3450069 30 min",
                  {{"0049 1512 3450069", "+4915123450069"}}},
        // A column of numbers that a PDF joins into one line: each number whole.
        HabitCase{"DE",
                  "Phone 030-125366 030/128799 0049 30 125783 0049 30 122158",
                  {{"030-125366", "+4930125366"},
                   {"030/128799", "+4930128799"},
                   {"0049 30 125783", "+4930125783"},
                   {"0049 30 122158", "+4930122158"}}},
        // Cells of one row never make one number.
        HabitCase{
            "DK", "Employee 2\r7318\r547\r+45 32 12 70 79", {{"+45 32 12 70 79", "+4532127079"}}}),
    HabitName);

// Several countries: a national number belongs to the first country in which it is
// valid; an international one is read as written, whatever the list.
INSTANTIATE_TEST_SUITE_P(
    SeveralCountries, PhoneHabitTest,
    ::testing::Values(HabitCase{"DE,AT,CH",
                                "Berlin 030 1234567, Wien 01 5131234",
                                {{"030 1234567", "+49301234567"}, {"01 5131234", "+4315131234"}}},
                      HabitCase{"CH,DE", "Basel 061 2671234", {{"061 2671234", "+41612671234"}}},
                      HabitCase{"DE,CH", "Basel 061 2671234", {{"061 2671234", "+49612671234"}}},
                      HabitCase{"AT,DE", "Tel 0676 3449971", {{"0676 3449971", "+436763449971"}}},
                      HabitCase{"DE,AT", "Tel 0676 3449971", {{"0676 3449971", "+496763449971"}}},
                      HabitCase{"GB,US",
                                "+1 212 555 0199 and 020 7946 0321",
                                {{"+1 212 555 0199", "+12125550199"},
                                 {"020 7946 0321", "+442079460321"}}}),
    HabitName);

// A list of one number per line, in each style of a country, as lines, paragraphs and
// rows: every number once, and nothing else.
class NumberListTest : public ::testing::TestWithParam<std::string> {};

TEST_P(NumberListTest, GivesEveryNumberOfTheList) {
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  const std::string& region = GetParam();
  PhoneNumber example;
  ASSERT_TRUE(util.GetExampleNumber(region, &example));
  for (auto style : {PhoneNumberUtil::NATIONAL, PhoneNumberUtil::INTERNATIONAL}) {
    // Lines, paragraphs, and rows of a table with an extension column before the number.
    for (std::string_view line_end : {"\n", "\r", "\r\n", "\trow"}) {
      const bool rows = line_end == "\trow";
      std::string list;
      Found expected;
      for (int i = 0; i < 40; ++i) {
        PhoneNumber number = example;
        number.set_national_number(example.national_number() / 100 * 100 + i);
        if (!util.IsValidNumberForRegion(number, region)) continue;
        std::string written, e164;
        util.Format(number, style, &written);
        util.Format(number, PhoneNumberUtil::E164, &e164);
        if (rows) list += "Employee " + std::to_string(i) + "\t" + std::to_string(200 + i) + "\t";
        list += written;
        list += rows ? "\r" : std::string(line_end);
        expected.emplace_back(written, e164);
      }
      ASSERT_GE(expected.size(), 20u) << region;
      EXPECT_EQ(Find(list, region), expected) << region << " " << ::testing::PrintToString(list);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Countries, NumberListTest,
                         ::testing::Values("US", "CA", "GB", "DE", "FR", "IT", "ES", "NL", "AT",
                                           "CH", "DK", "AU", "JP", "IN", "BR", "PL", "SE"),
                         [](const auto& info) { return info.param; });

class LookAlikeTest : public ::testing::TestWithParam<LookAlikeCase> {};

TEST_P(LookAlikeTest, IsNotListed) {
  EXPECT_THAT(Find(GetParam().text, GetParam().region), IsEmpty());
}

// Digits that are not telephone numbers: dates, date and year ranges, times, prices and
// amounts, IBANs, ISBNs, card-like groups, social-security-like numbers, versions,
// postcodes and page ranges, in each country's own style.
std::vector<LookAlikeCase> LookAlikes() {
  const std::vector<std::pair<std::string, std::vector<std::string>>> by_country = {
      {"US",
       {"08/31/2021",
        "2021-08-31",
        "1998-2004",
        "1998 – 2004",
        "10:30-12:00",
        "$1,234,567.89",
        "$ 2015550123",
        "USD 2015550123",
        "ISBN 978-0-306-40615-7",
        "ISBN 0-306-40615-2",
        "4111 1111 1111 1111",
        "SSN 123-45-6789",
        "123-45-6789",
        "Version 10.0.19041.1237",
        "Beverly Hills, CA 90210-1234",
        "pp. 1234-1256",
        "2015550123%",
        "Invoice 2015550123",
        "Order No. 2015550123",
        "Order No, 2015550123",  // a scan's point read as a comma
        "20 15 55 01 23"}},
      {"GB",
       {"31/08/2021", "31.08.2021", "2019-2021", "£1,234,567.89", "£ 20 7946 0321",
        "IBAN GB29 NWBK 6016 1331 9268 19", "GB29NWBK60161331926819", "QQ 12 34 56 C",
        "ISBN 978-3-16-148410-0", "5500 0000 0000 0004", "pages 1201-1250", "SW1A 1AA", "v2.3.14",
        "Account 02079460321", "Ref 2079460321", "20 7946 0321"}},
      {"DE",
       {"31.08.2021",
        "1.-3. März",
        "31.08.2021 - 01.09.2021",
        "2019–2021",
        "1.234.567,89 €",
        "12.345.678 EUR",
        "IBAN DE89 3704 0044 0532 0130 00",
        "DE89370400440532013000",
        "ISBN 978-3-16-148410-0",
        "D-10115 Berlin",
        "10115 Berlin",
        "S. 1234-1256",
        "Version 10.0.19041",
        "Rechnung Nr. 030123456",
        "12 345 678 901",
        "714 units at 169.41",
        "12.345.678",
        "06.09.-08.09.1991",
        "056-33-6722",
        "Kundennummer 30123456"}},
      {"FR",
       {"31/08/2021", "1 234 567,89 €", "12 345 678 €", "FR76 3000 6000 0112 3456 7890 189",
        "1 85 05 78 006 084 36", "ISBN 978-2-07-036822-8", "75008 Paris", "p. 123-145",
        "4970 1234 5678 9012", "n° 123456789"}},
      {"JP",
       {"2021/08/31", "2021-08-31", "¥1,234,567", "〒100-0001", "ISBN 978-4-10-109205-8",
        "12:30-13:30", "3.14159265358", "２０２１／０８／３１", "２０２１－０８－３１",
        "〒１００－０００１", "￥１，２３４，５６７", "１２：３０－１３：３０",
        "ISBN９７８－４－１０－１０９２０５－８", "コーヒー３ー４杯", "2021年8月31日",
        "２０２１年０８月３１日", "第2021-0831号", "価格12,345円", "注文番号20210831"}},
      {"CN", {"2021年08月31日", "身份证号110101199003071234", "人民币1,234,567元"}},
      {"AU",
       {"31/08/2021", "$1,234,567.89", "ABN 51 824 753 556", "4111 1111 1111 1111", "NSW 2000",
        "2019-2021"}},
      {"DK",
       {"2019-2021", "DK-2100 København", "31.08.2021", "1.234.567,89 kr.", "DKK 32 12 34 56",
        "kr. 32123456", "CPR 010203-1234", "4111 1111 1111 1111"}},
      // Eight-digit numbers: any two groups of a card make a valid one.
      {"NO", {"4111 1111 1111 1111", "5500 0000 0000 0004"}},
  };
  // Found in real documents: citations, case numbers, dates, labelled IDs, addresses.
  const std::vector<std::pair<std::string, std::string>> seen_in_documents = {
      {"US", "Nature 21, 229-245 (1980)."},
      {"AT", "Zahl Ro 2019/04/0229 vom"},
      {"US", "Case Ro 2014/05/0212, registry"},
      {"AT", "am 28. 01.2014 in"},
      {"DE", "seit 01/2014"},
      {"RU", "ИНН 7825457753"},
      {"RU", "инн 7825457753"},
      {"IT", "P IVA 02334550288"},
      {"IT", "Partita IVA 02334550288"},
      {"US", "doi 10.1016/j.canlet.2012.01.011"},
      {"US", "see https://example.com/photos/2125550199.jpg"},
      {"US", "www.example.com/2125550199"},
      {"US", "mail 2125550199@example.com"},
      {"US", "item 20191123-06"},
      {"US", "Customer No. 2125550199"},
      {"DE", "Steuernummer 0301234567"},
  };
  std::vector<LookAlikeCase> cases;
  for (const auto& [region, text] : seen_in_documents) cases.push_back({region, text});
  for (const auto& [region, texts] : by_country)
    for (const std::string& text : texts) cases.push_back({region, "Text " + text + " here."});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PerCountry, LookAlikeTest, ::testing::ValuesIn(LookAlikes()),
                         [](const ::testing::TestParamInfo<LookAlikeCase>& info) {
                           return testing::ParamName(info.param.region + " " + info.param.text);
                         });

// Reader threads find a document's numbers ahead, repeats included; the listing keeps
// the unseen ones, which must be what finding on the listing thread gives.
TEST(PhoneNumberFinder, FindingAheadGivesTheSameListUnlessCancelled) {
  testing::RecordingErrorReport report;
  const PhoneNumberFinder finder("GB", report);
  const std::string text =
      "Tel 020 7946 0321, fax +44 20 7946 0322, again +44 (0)20 7946 0321 and "
      "\uff10\uff12\uff10\u3000\uff17\uff19\uff14\uff16\u3000\uff10\uff13\uff12\uff13.";
  SeenNumbers seen, seen_ahead;
  seen.Add("+442079460322");
  seen_ahead.Add("+442079460322");
  const std::atomic<bool> go_on = false, cancel = true;
  std::optional<std::vector<FoundNumber>> ahead = finder.FindAhead(text, go_on);
  ASSERT_TRUE(ahead.has_value());
  EXPECT_EQ(ahead->size(), 4u);
  EXPECT_EQ(finder.KeepUnseen(std::move(*ahead), seen_ahead), finder.FindNumbers(text, seen));
  EXPECT_FALSE(finder.FindAhead(text, cancel).has_value());
  EXPECT_THAT(report.errors, IsEmpty());
}

}  // namespace
}  // namespace quillomar
