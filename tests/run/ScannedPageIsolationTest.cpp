// SPDX-License-Identifier: GPL-3.0-or-later
// Recognition in a reader process, under its filter and limits: Tesseract's data was
// loaded before the filter went on, hostile pictures get a reason, and the reader reads
// on after them. A reader started without languages reads pictures as it always did.
#include <gtest/gtest.h>

#include <stop_token>
#include <utility>
#include <vector>

#include "readers/pdf/TextPdf.h"
#include "readers/picture/HostilePictures.h"
#include "run/ReaderPool.h"

namespace quillomar {
namespace {

using namespace testing;

TEST(ReaderPool, RecognisesScannedPagesInTheSandbox) {
  ReaderLimits limits;
  limits.ocr_languages = "eng";
  ReaderPool pool(QUILLOMAR_READER, limits);
  ReadResult picture = pool.ReadBytes(PictureFixture("page.png"));
  ASSERT_TRUE(picture.ok()) << picture.failure;
  EXPECT_NE(picture.text.find("(212) 555-0147"), std::string::npos) << picture.text;

  const std::string scan = MakePicturePdf(
      {{"/Width 1400 /Height 260 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode",
        PictureFixture("page.jpg"),
        336,
        62.4,
        {}}});
  EXPECT_NE(pool.ReadBytes(scan).text.find("(212) 555-0147"), std::string::npos);

  EXPECT_EQ(pool.ReadBytes(PngHeaderOnly(30'000, 30'000)).failure,
            "picture too large (30000 × 30000 pixels, limit 40 million)");
  EXPECT_EQ(pool.ReadBytes(TiffOfPages(10'000)).failure, "too many pages (10000, limit 1000)");
  const std::string jpeg = PictureFixture("page.jpg");
  const ReadResult cut = pool.ReadBytes(jpeg.substr(0, jpeg.size() / 2));
  EXPECT_TRUE(cut.ok() || cut.failure == "picture could not be decoded") << cut.failure;
  EXPECT_NE(pool.ReadBytes(PictureFixture("fax.tif")).text.find("555-0147"), std::string::npos)
      << "the reader reads on after the hostile pictures";

  ReaderPool without(QUILLOMAR_READER, ReaderLimits{});
  EXPECT_EQ(without.ReadBytes(PictureFixture("page.png")).failure, "PNG image");
  EXPECT_EQ(without.ReadBytes(scan).failure,
            "no text layer (scanned image): turn on Read scanned pages");
}

// The reader tells of each scanned page as it goes, in a PDF and in a TIFF, and a long
// document stops when the run asks, with the reader's next document read as ever.
TEST(ReaderPool, TellsOfEachScannedPageAndStopsWhenAsked) {
  ReaderLimits limits;
  limits.ocr_languages = "eng";
  ReaderPool pool(QUILLOMAR_READER, limits);
  std::vector<std::pair<std::size_t, std::size_t>> told;
  const ReadWatch watch{{},
                        [&](const PagesRead& read) { told.emplace_back(read.done, read.pages); }};
  const PdfPicturePage page{
      "/Width 1400 /Height 260 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode",
      PictureFixture("page.jpg"),
      336,
      62.4,
      {}};
  EXPECT_TRUE(pool.ReadBytes(MakePicturePdf({page, page}), DocumentParts::kMain, watch).ok());
  using Told = std::vector<std::pair<std::size_t, std::size_t>>;
  EXPECT_EQ(told, (Told{{1, 2}, {2, 2}}));
  told.clear();
  pool.ReadBytes(TiffOfPages(3), DocumentParts::kMain, watch);
  EXPECT_EQ(told, (Told{{1, 3}, {2, 3}, {3, 3}}));

  std::stop_source stop;
  const ReadWatch stop_after_a_page{stop.get_token(),
                                    [&](const PagesRead&) { stop.request_stop(); }};
  EXPECT_EQ(pool.ReadBytes(TiffOfPages(1000), DocumentParts::kMain, stop_after_a_page).failure,
            "stopped before it was read");
  EXPECT_NE(pool.ReadBytes(PictureFixture("fax.tif")).text.find("555-0147"), std::string::npos);
}

}  // namespace
}  // namespace quillomar
