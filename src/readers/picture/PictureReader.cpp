// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures through leptonica, whichever format it reads (PNG, JPEG, TIFF with all its
// pages, 1-bit fax TIFFs among them, BMP, GIF, WebP): each page is measured from its
// header and refused when too large before a pixel is decoded, then recognised.
#include <leptonica/allheaders.h>

#include <cstdio>
#include <memory>

#include "readers/FormatReaders.h"
#include "readers/picture/PageWatch.h"
#include "readers/picture/PagePreparation.h"
#include "readers/picture/PageRecognition.h"

namespace quillomar {
namespace {

const l_uint8* Data(std::string_view bytes) {
  return reinterpret_cast<const l_uint8*>(bytes.data());
}

// The pages of a TIFF, counted by libtiff from its directory chain (which it checks for
// loops) without decoding any; 0 when it cannot be read.
int TiffPageCount(std::string_view bytes) {
  std::unique_ptr<FILE, int (*)(FILE*)> stream(
      ::fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"), std::fclose);
  l_int32 pages = 0;
  if (!stream || tiffGetCount(stream.get(), &pages) != 0) return 0;
  return pages;
}

// Reads the pages one by one: a page that cannot be read is noted and the others are
// still read.
class PageCollector {
 public:
  explicit PageCollector(const ReadLimits& limits) : limits_(limits) {}

  void Add(std::size_t page_number, Pix* scanned) {
    RecognizedPage page = RecognizePage(scanned, limits_);
    if (page.failure.empty()) {
      text_ += page.text;
      ++read_;
    } else {
      Fail(page_number, page.failure);
    }
  }
  void Fail(std::size_t page_number, const std::string& failure) {
    if (notes_.empty()) first_failure_ = failure;
    notes_.push_back(PageNote(page_number, failure));
  }
  bool TooMuchText() const { return text_.size() > limits_.max_text_bytes; }

  // A picture of one page fails with that page's reason; one of several pages with the
  // first page's note.
  ReadResult Result(std::size_t pages) && {
    if (read_ == 0 && !notes_.empty())
      return ReadResult::Failure(pages == 1 ? first_failure_ : notes_.front());
    if (text_.empty()) return ReadResult::Failure("no text recognised in the picture");
    ReadResult result = ReadResult::Text(std::move(text_));
    result.notes = std::move(notes_);
    return result;
  }

 private:
  const ReadLimits& limits_;
  std::string text_;
  std::vector<std::string> notes_;
  std::string first_failure_;
  std::size_t read_ = 0;
};

ReadResult ReadTiff(std::string_view bytes, const ReadLimits& limits) {
  const int pages = TiffPageCount(bytes);
  if (pages <= 0) return ReadResult::Failure("damaged TIFF picture");
  if (static_cast<std::size_t>(pages) > limits.max_picture_pages)
    return ReadResult::Failure("too many pages (" + std::to_string(pages) + ", limit " +
                               std::to_string(limits.max_picture_pages) + ")");
  PageCollector collector(limits);
  for (int index = 0; index < pages && !collector.TooMuchText(); ++index) {
    const auto page_number = static_cast<std::size_t>(index) + 1;
    l_int32 width = 0, height = 0, bps = 0, spp = 0, resolution = 0, colormap = 0, format = 0;
    if (readHeaderMemTiff(Data(bytes), bytes.size(), index, &width, &height, &bps, &spp,
                          &resolution, &colormap, &format) != 0) {
      collector.Fail(page_number, "damaged page");
      continue;
    }
    if (std::string refusal = PictureSizeRefusal(width, height, limits); !refusal.empty()) {
      collector.Fail(page_number, refusal);
      continue;
    }
    PixPointer scanned(pixReadMemTiff(Data(bytes), bytes.size(), index));
    if (!scanned)
      collector.Fail(page_number, "damaged page");
    else
      collector.Add(page_number, scanned.get());
    if (limits.page_watch)
      limits.page_watch->PageDone(page_number, static_cast<std::size_t>(pages));
  }
  return std::move(collector).Result(static_cast<std::size_t>(pages));
}

}  // namespace

ReadResult ReadPicture(std::string_view bytes, const ReadLimits& limits) {
  l_int32 format = 0, width = 0, height = 0, bps = 0, spp = 0, colormap = 0;
  if (pixReadHeaderMem(Data(bytes), bytes.size(), &format, &width, &height, &bps, &spp,
                       &colormap) != 0)
    return ReadResult::Failure("picture could not be decoded");
  if (L_FORMAT_IS_TIFF(format)) return ReadTiff(bytes, limits);
  if (std::string refusal = PictureSizeRefusal(width, height, limits); !refusal.empty())
    return ReadResult::Failure(refusal);
  PixPointer scanned(pixReadMem(Data(bytes), bytes.size()));
  if (!scanned) return ReadResult::Failure("picture could not be decoded");
  PageCollector collector(limits);
  collector.Add(1, scanned.get());
  return std::move(collector).Result(1);
}

}  // namespace quillomar
