// SPDX-License-Identifier: GPL-3.0-or-later
// The Excel workbook: text cells exactly as listed, a bold header row, the shown columns.
#include <gtest/gtest.h>

#include <cstdio>

#include "base/RecordingErrorReport.h"
#include "output/OutputTestSupport.h"
#include "output/WorkbookWriter.h"
#include "output/XlsxReadBack.h"

namespace quillomar {
namespace {

using testing::ReadXlsxCells;
using testing::ScratchFolder;

TEST(Workbook, EveryCellIsTextExactlyAsListed) {
  ScratchFolder folder;
  const std::string path = (folder / "results.xlsx").string();
  ListModel list = ListModel::Results({"+1-312-555-0172", "07700900461", "=1+1", "<a & b>",
                                       "Zürich 044", "bad \xff byte", std::string("nul\0x", 5)});
  list.rows.push_back({"unchecked", {}, false});
  WriteListviewAsWorkbook(list, path);
  const auto cells = ReadXlsxCells(path);
  const std::pair<const char*, const char*> expected[] = {{"A1", "Results"},
                                                          {"A2", "+1-312-555-0172"},
                                                          {"A3", "07700900461"},
                                                          {"A4", "=1+1"},
                                                          {"A5", "<a & b>"},
                                                          {"A6", "Zürich 044"},
                                                          {"A7", "bad \xEF\xBF\xBD byte"},
                                                          {"A8", "nul\xEF\xBF\xBDx"}};
  ASSERT_EQ(cells.size(), std::size(expected));  // the unchecked row is left out
  for (auto [reference, text] : expected) {
    ASSERT_TRUE(cells.count(reference)) << reference;
    EXPECT_EQ(cells.at(reference).text, text) << reference;
    EXPECT_TRUE(cells.at(reference).type == "inlineStr" || cells.at(reference).type == "s")
        << reference << " is " << cells.at(reference).type;
  }
  EXPECT_NE(cells.at("A1").style, cells.at("A2").style);  // the bold header
}

TEST(Workbook, CarriesEveryColumnOfTheList) {
  ScratchFolder folder;
  const std::string path = (folder / "results.xlsx").string();
  testing::RecordingErrorReport report;
  ASSERT_TRUE(SaveListviewAsWorkbook(testing::ExampleList(), path, report));
  const auto cells = ReadXlsxCells(path);
  EXPECT_EQ(cells.size(), 8u);
  EXPECT_EQ(cells.at("B1").text, "Document");
  EXPECT_EQ(cells.at("B3").text, "report2.doc");
  EXPECT_EQ(cells.at("A4").text, "(555) 555-0199");
  EXPECT_EQ(cells.at("A1").style, cells.at("B1").style);
  EXPECT_TRUE(report.errors.empty());

  // Every cell and both whole columns are formatted as text, so that a number typed or
  // pasted into the sheet later keeps its leading zeros and plus sign too.
  const std::vector<std::string> formats = testing::ReadXlsxStyleFormats(path);
  auto format_of = [&](const std::string& style) {
    const std::size_t index = style.empty() ? 0 : std::stoul(style);
    return index < formats.size() ? formats[index] : "no style " + style;
  };
  for (const auto& [reference, cell] : cells) EXPECT_EQ(format_of(cell.style), "@") << reference;
  const std::map<int, std::string> columns = testing::ReadXlsxColumnStyles(path);
  for (int column : {1, 2}) {
    ASSERT_TRUE(columns.count(column)) << column;
    EXPECT_EQ(format_of(columns.at(column)), "@") << column;
  }
}

// A cell Excel cannot hold whole is not cut: the save is refused with a reason, and no
// file is left. One that just fits is written whole.
TEST(Workbook, RefusesACellLongerThanAWorkbookCellHolds) {
  ScratchFolder folder;
  const std::string path = (folder / "results.xlsx").string();
  testing::RecordingErrorReport report;
  EXPECT_FALSE(SaveListviewAsWorkbook(ListModel::Results({std::string(40000, '5')}), path, report));
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].description.find("longer than a workbook cell can hold"),
            std::string::npos)
      << report.errors[0].description;
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_TRUE(SaveListviewAsWorkbook(ListModel::Results({std::string(32767, '5')}), path, report));
  EXPECT_EQ(ReadXlsxCells(path).at("A2").text.size(), 32767u);
}

// A full disk (/dev/full takes no byte) is said in the other writers' words, naming the
// file the user chose; libxlsxwriter's own lines, naming its files, are not shown.
TEST(Workbook, AFullDiskIsOneLineNamingTheChosenFile) {
  ::testing::internal::CaptureStderr();
  std::string failure;
  try {
    WriteListviewAsWorkbook(ListModel::Results({"555-0100"}), "/dev/full", {}, "results.xlsx");
  } catch (const Failure& f) {
    failure = f.what();
  }
  std::fputs("after\n", stderr);  // standard error is back where it was
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n");
  EXPECT_EQ(failure, "Could not write results.xlsx: No space left on device");
}

}  // namespace
}  // namespace quillomar
