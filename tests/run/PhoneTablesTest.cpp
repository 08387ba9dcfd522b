// SPDX-License-Identifier: GPL-3.0-or-later
// Phone mode on documents with tables, read as a run reads them: a contact table whose
// extension and room columns stand before the phone column gives every phone number, and
// the cells of a table of figures never make one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/RecordingErrorReport.h"
#include "finder/PhoneNumberFinder.h"
#include "readers/DocumentReader.h"
#include "readers/zip/ZipWriter.h"

namespace quillomar {
namespace {

std::string Table(const std::vector<std::vector<std::string>>& rows) {
  std::string xml = "<w:tbl>";
  for (const auto& row : rows) {
    xml += "<w:tr>";
    for (const std::string& cell : row)
      xml += "<w:tc><w:p><w:r><w:t>" + cell + "</w:t></w:r></w:p></w:tc>";
    xml += "</w:tr>";
  }
  return xml + "</w:tbl>";
}

std::vector<std::string> PhoneNumbersOf(const std::string& body, const std::string& region) {
  const std::string document =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:body>" +
      body + "</w:body></w:document>";
  ReadResult read = ReadDocumentBytes(testing::DocxOf(document));
  EXPECT_TRUE(read.ok()) << read.failure;
  testing::RecordingErrorReport report;
  SeenNumbers seen;
  std::vector<std::string> numbers;
  for (const FoundNumber& found : PhoneNumberFinder(region, report).FindNumbers(read.text, seen))
    numbers.push_back(found.columns.front());
  EXPECT_TRUE(report.errors.empty());
  return numbers;
}

TEST(PhoneTables, AContactTableGivesEveryNumberWhateverStandsBeforeIt) {
  const std::string body = Table({{"Name", "Ext.", "Room", "Phone"},
                                  {"Anna Berg", "204", "3.12", "(212) 555-0101"},
                                  {"Jon Roe 2", "4711", "118", "212 555 0102"},
                                  {"Kim Lee", "0830", "9", "+1 212 555 0103"}});
  EXPECT_EQ(PhoneNumbersOf(body, "US"),
            (std::vector<std::string>{"+12125550101", "+12125550102", "+12125550103"}));
}

TEST(PhoneTables, CellsOfFiguresNeverMakeANumber) {
  EXPECT_THAT(PhoneNumbersOf(Table({{"8-", "128", "129", "130"}, {"2", "7318", "547"}}), "US"),
              ::testing::IsEmpty());
  const std::string log = Table({{"11.03.2024", "10:42", "030 1234567", "3 min"},
                                 {"12.03.2024", "09:15", "089 2195-0", "12 min"}});
  EXPECT_EQ(PhoneNumbersOf(log, "DE"), (std::vector<std::string>{"+49301234567", "+498921950"}));
}

}  // namespace
}  // namespace quillomar
