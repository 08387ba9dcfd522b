// SPDX-License-Identifier: GPL-3.0-or-later
// PDF documents through poppler: each page's words in reading order, reflowed into
// paragraphs. Poppler's own classes, not its C++ wrapper: the wrapper cannot bound what a
// page costs to draw.
#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <SplashOutputDev.h>
#include <Stream.h>
#include <TextOutputDev.h>
#include <splash/SplashBitmap.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <memory>

#include "readers/FormatReaders.h"
#include "readers/picture/PageWatch.h"
#include "readers/pdf/BoundedTextOutput.h"
#include "readers/pdf/PdfReflow.h"
#include "readers/picture/OcrEngine.h"
#include "readers/picture/PageRecognition.h"

namespace quillomar {
namespace {

// Poppler reports every oddity of a damaged file on standard error; the reason the
// reader gives is enough.
void IgnorePopplerMessage(ErrorCategory, Goffset, const char*) {}

// The words of the page just drawn, as poppler's C++ wrapper gives them: a word's text up
// to its first NUL, its box's right and bottom edges computed from its width and height.
std::vector<PdfWord> PageWords(TextOutputDev& output) {
  std::vector<PdfWord> words;
  std::unique_ptr<TextWordList> list = output.makeWordList();
  if (!list) return words;
  for (int i = 0; i < list->getLength(); ++i) {
    const TextWord* word = list->get(i);
    std::unique_ptr<GooString> text(word->getText());
    double left, top, right, bottom;
    word->getBBox(&left, &top, &right, &bottom);
    const double width = right - left, height = bottom - top;
    words.push_back({std::string(text->c_str()), left, top, left + width, top + height,
                     word->hasSpaceAfter(), word->getRotation()});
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

double ScanDpi(Page& page, const ReadLimits& limits) {
  const double width = page.getCropWidth(), height = page.getCropHeight();
  const double inches = (width / 72) * (height / 72);
  if (!(inches > 0)) return 0;
  const double most = std::sqrt(double(limits.max_picture_pixels) / inches);
  const double dpi =
      std::min({kScanDpi, most, double(limits.max_picture_side) * 72 / std::max(width, height)});
  return dpi >= kLeastScanDpi ? dpi : 0;
}

// The text of a page without a text layer, recognised from its rendering in grey; a page
// that cannot be read has its reason in `failure`.
std::string ScannedPageText(PDFDoc& document, int number, const ReadLimits& limits,
                            std::string& failure) {
  const double dpi = ScanDpi(*document.getPage(number), limits);
  if (dpi == 0) {
    failure = "page too large to render";
    return {};
  }
  SplashColor white = {0xFF, 0xFF, 0xFF, 0xFF};
  SplashOutputDev renderer(splashModeMono8, 1, false, white);
  renderer.setFontAntialias(true);
  renderer.setVectorAntialias(true);
  renderer.startDoc(&document);
  document.displayPage(&renderer, number, dpi, dpi, 0, false, false, false);
  SplashBitmap* image = renderer.getBitmap();
  if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
    failure = "page could not be rendered";
    return {};
  }
  RecognizedPage recognized = limits.ocr->RecognizeGreyPage(
      image->getDataPtr(), image->getWidth(), image->getHeight(), image->getRowSize(),
      static_cast<int>(std::lround(dpi)), limits);
  failure = recognized.failure;
  return recognized.text;
}

std::unique_ptr<PDFDoc> OpenPdf(std::string_view bytes) {
  static const GlobalParamsIniter poppler(IgnorePopplerMessage);
  auto* stream =
      new MemStream(bytes.data(), 0, static_cast<Goffset>(bytes.size()), Object(objNull));
  return std::make_unique<PDFDoc>(stream);  // the document owns the stream
}

}  // namespace

ReadResult ReadPdf(std::string_view bytes, const ReadLimits& limits) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX))
    return ReadResult::Failure("PDF document too large");
  std::unique_ptr<PDFDoc> document = OpenPdf(bytes);
  if (!document->isOk())
    return ReadResult::Failure(document->getErrorCode() == errEncrypted ? kEncryptedReason
                                                                        : "damaged PDF document");
  int pages = document->getNumPages();
  if (pages <= 0) return ReadResult::Failure("PDF document without pages");
  if (static_cast<std::size_t>(pages) > limits.max_pdf_pages)
    return ReadResult::Failure("too many pages (" + std::to_string(pages) + ", limit " +
                               std::to_string(limits.max_pdf_pages) + ")");
  const bool scanned_pages = limits.ocr != nullptr && HasImages(bytes);
  const std::string oversized = scanned_pages ? OversizedPicture(bytes, limits) : std::string();
  std::string text;
  std::vector<std::string> notes;
  bool any_text = false;
  for (int number = 1; number <= pages; ++number) {
    Page* page = document->getPage(number);
    if (!page) continue;
    BoundedTextOutput output(limits.max_pdf_page_forms, limits.max_pdf_page_operations);
    document->displayPageSlice(&output, number, 72, 72, 0, false, false, false, -1, -1, -1, -1,
                               nullptr, nullptr, nullptr, nullptr, true);
    if (output.exhausted())
      return ReadResult::Failure(
          "page " + std::to_string(number) + " draws over " +
          (output.too_many_forms()
               ? std::to_string(limits.max_pdf_page_forms) + " forms (nested to multiply?)"
               : std::to_string(limits.max_pdf_page_operations) +
                     " characters and graphics states"));
    std::vector<PdfWord> words = PageWords(output);
    if (words.empty() && scanned_pages) {
      std::string failure = oversized;
      std::string page_text =
          failure.empty() ? ScannedPageText(*document, number, limits, failure) : "";
      if (!failure.empty()) notes.push_back(PageNote(static_cast<std::size_t>(number), failure));
      any_text = any_text || !page_text.empty();
      text += page_text;
      if (limits.page_watch)
        limits.page_watch->PageDone(static_cast<std::size_t>(number),
                                    static_cast<std::size_t>(pages));
    } else {
      any_text = any_text || !words.empty();
      text += ReflowPage(words, page->getCropWidth());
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
