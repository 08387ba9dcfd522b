// SPDX-License-Identifier: GPL-3.0-or-later
// PDF documents through poppler: each page's words in reading order, reflowed into
// paragraphs.
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <memory>

#include "readers/FormatReaders.h"
#include "readers/pdf/PdfReflow.h"
#include "readers/picture/PagePreparation.h"
#include "readers/picture/PageRecognition.h"

namespace quillomar {
namespace {

// Poppler reports every oddity of a damaged file on standard error; the reason the
// reader gives is enough.
void IgnorePopplerMessage(const std::string&, void*) {}

std::string Utf8(const poppler::ustring& text) {
  poppler::byte_array bytes = text.to_utf8();
  return std::string(bytes.begin(), bytes.end());
}

std::vector<PdfWord> PageWords(const poppler::page& page) {
  std::vector<PdfWord> words;
  for (const poppler::text_box& box : page.text_list()) {
    poppler::rectf bounds = box.bbox();
    words.push_back({Utf8(box.text()), bounds.left(), bounds.top(), bounds.right(), bounds.bottom(),
                     box.has_space_after(), box.rotation()});
  }
  return words;
}

// Whether the file holds a picture (an image XObject). Streams are never packed into
// object streams, so their dictionaries can be found in the raw bytes; "/ImageB" and the
// like are only procedure-set names.
bool HasImages(std::string_view bytes) {
  for (std::size_t at = bytes.find("/Image"); at != std::string_view::npos;
       at = bytes.find("/Image", at + 6)) {
    char next = at + 6 < bytes.size() ? bytes[at + 6] : ' ';
    if (!std::isalnum(static_cast<unsigned char>(next))) return true;
  }
  return false;
}

// The number after `key` ("/Width 2480") in `dictionary`; 0 when absent or indirect.
long long DictionaryNumber(std::string_view dictionary, std::string_view key) {
  std::size_t at = dictionary.find(key);
  if (at == std::string_view::npos) return 0;
  at = dictionary.find_first_not_of(" \t\r\n", at + key.size());
  long long value = 0;
  for (; at < dictionary.size() && std::isdigit(static_cast<unsigned char>(dictionary[at])); ++at)
    value = std::min(value * 10 + (dictionary[at] - '0'), 1'000'000'000'000LL);
  return value;
}

// Why the scanned pages of this file are not rendered: a picture whose dimensions, read
// from its dictionary in the raw bytes (as HasImages), exceed what a picture may have.
// Rendering would decode all of it, however small it is drawn: a few hundred kilobytes of
// zeros inflate to a 30,000 × 30,000 picture. Dimensions given indirectly escape this;
// the reader's memory and time limits still hold for them.
std::string OversizedPicture(std::string_view bytes, const ReadLimits& limits) {
  constexpr std::size_t kReach = 1024;
  for (std::size_t at = bytes.find("/Image"); at != std::string_view::npos;
       at = bytes.find("/Image", at + 6)) {
    const std::size_t start = bytes.rfind("<<", at);
    if (start == std::string_view::npos || at - start > kReach) continue;
    const std::string_view dictionary = bytes.substr(start, bytes.find(">>", at) - start);
    const long long width = DictionaryNumber(dictionary, "/Width");
    const long long height = DictionaryNumber(dictionary, "/Height");
    if (width == 0 || height == 0) continue;
    if (std::string refusal = PictureSizeRefusal(width, height, limits); !refusal.empty())
      return refusal;
  }
  return {};
}

std::string MegabytesText(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

// Scanned pages are rendered at 300 dpi, or less for a page so large that it would
// exceed the pixels a picture may have; below 100 dpi nothing would be read.
constexpr double kScanDpi = 300, kLeastScanDpi = 100;

double ScanDpi(const poppler::page& page, const ReadLimits& limits) {
  poppler::rectf box = page.page_rect();
  const double inches = (box.width() / 72) * (box.height() / 72);
  if (!(inches > 0)) return 0;
  const double most = std::sqrt(double(limits.max_picture_pixels) / inches);
  const double dpi = std::min(
      {kScanDpi, most, double(limits.max_picture_side) * 72 / std::max(box.width(), box.height())});
  return dpi >= kLeastScanDpi ? dpi : 0;
}

// The text of a page without a text layer, recognised from its rendering; a page that
// cannot be read has its reason in `failure`.
std::string ScannedPageText(const poppler::page& page, const ReadLimits& limits,
                            std::string& failure) {
  const double dpi = ScanDpi(page, limits);
  if (dpi == 0) {
    failure = "page too large to render";
    return {};
  }
  poppler::page_renderer renderer;
  renderer.set_image_format(poppler::image::format_gray8);
  renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
  poppler::image image = renderer.render_page(&page, dpi, dpi);
  if (!image.is_valid()) {
    failure = "page could not be rendered";
    return {};
  }
  PixPointer picture =
      GreyPicture(reinterpret_cast<const unsigned char*>(image.const_data()), image.width(),
                  image.height(), image.bytes_per_row(), static_cast<int>(std::lround(dpi)));
  if (!picture) {
    failure = "not enough memory to render the page";
    return {};
  }
  RecognizedPage recognized = RecognizePage(picture.get(), limits);
  failure = recognized.failure;
  return recognized.text;
}

}  // namespace

ReadResult ReadPdf(std::string_view bytes, const ReadLimits& limits) {
  poppler::set_debug_error_function(IgnorePopplerMessage, nullptr);
  if (bytes.size() > static_cast<std::size_t>(INT_MAX))
    return ReadResult::Failure("PDF document too large");
  std::unique_ptr<poppler::document> document(
      poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
  if (!document) return ReadResult::Failure("damaged PDF document");
  if (document->is_locked()) return ReadResult::Failure("encrypted document");
  int pages = document->pages();
  if (pages <= 0) return ReadResult::Failure("PDF document without pages");
  if (static_cast<std::size_t>(pages) > limits.max_pdf_pages)
    return ReadResult::Failure("too many pages (" + std::to_string(pages) + ", limit " +
                               std::to_string(limits.max_pdf_pages) + ")");
  const bool scanned_pages = limits.ocr != nullptr && HasImages(bytes);
  const std::string oversized = scanned_pages ? OversizedPicture(bytes, limits) : std::string();
  std::string text;
  std::vector<std::string> notes;
  bool any_text = false;
  for (int index = 0; index < pages; ++index) {
    std::unique_ptr<poppler::page> page(document->create_page(index));
    if (!page) continue;
    std::vector<PdfWord> words = PageWords(*page);
    if (words.empty() && scanned_pages) {
      std::string failure = oversized;
      std::string page_text = failure.empty() ? ScannedPageText(*page, limits, failure) : "";
      if (!failure.empty()) notes.push_back(PageNote(static_cast<std::size_t>(index) + 1, failure));
      any_text = any_text || !page_text.empty();
      text += page_text;
    } else {
      any_text = any_text || !words.empty();
      text += ReflowPage(words, page->page_rect().width());
    }
    if (text.size() > limits.max_text_bytes)
      return ReadResult::Failure("too much text (over " + MegabytesText(limits.max_text_bytes) +
                                 ")");
  }
  if (!any_text && !notes.empty()) return ReadResult::Failure(notes.front());
  if (!any_text && scanned_pages)
    return ReadResult::Failure("no text recognised on the scanned pages");
  if (!any_text)
    return ReadResult::Failure(HasImages(bytes)
                                   ? "no text layer (scanned image): turn on Read scanned pages"
                                   : "PDF document without text");
  ReadResult result = ReadResult::Text(std::move(text));
  result.notes = std::move(notes);
  return result;
}

}  // namespace quillomar
