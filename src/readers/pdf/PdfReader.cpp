// SPDX-License-Identifier: GPL-3.0-or-later
// PDF documents through poppler: each page's words in reading order, reflowed into
// paragraphs.
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <cctype>
#include <climits>
#include <memory>

#include "readers/FormatReaders.h"
#include "readers/pdf/PdfReflow.h"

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

std::string MegabytesText(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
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
  std::string text;
  bool any_text = false;
  for (int index = 0; index < pages; ++index) {
    std::unique_ptr<poppler::page> page(document->create_page(index));
    if (!page) continue;
    std::vector<PdfWord> words = PageWords(*page);
    any_text = any_text || !words.empty();
    text += ReflowPage(words, page->page_rect().width());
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
