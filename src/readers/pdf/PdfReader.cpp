// SPDX-License-Identifier: GPL-3.0-or-later
// PDF documents through poppler: each page's words in reading order, reflowed into
// paragraphs. Poppler's own classes, not its C++ wrapper: the wrapper cannot bound what a
// page costs to draw.
#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <TextOutputDev.h>

#include <cctype>
#include <climits>
#include <memory>

#include "readers/FormatReaders.h"
#include "readers/pdf/BoundedTextOutput.h"
#include "readers/pdf/PdfReflow.h"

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

std::string MegabytesText(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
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
  std::string text;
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
    any_text = any_text || !words.empty();
    text += ReflowPage(words, page->getCropWidth());
    if (text.size() > limits.max_text_bytes)
      return ReadResult::Failure("too much text (over " + MegabytesText(limits.max_text_bytes) +
                                 ")");
  }
  if (!any_text)
    return ReadResult::Failure(HasImages(bytes) ? "no text layer (scanned image)"
                                                : "PDF document without text");
  return ReadResult::Text(std::move(text));
}

}  // namespace quillomar
