// SPDX-License-Identifier: GPL-3.0-or-later
// Web pages (.htm, .html, Word's "Web Page, Filtered" saves) and web archives (.mht,
// .mhtml): the text a browser shows.
#include "readers/FormatReaders.h"
#include "readers/web/HtmlCharset.h"
#include "readers/web/HtmlNesting.h"
#include "readers/web/HtmlText.h"
#include "readers/web/MhtmlArchive.h"

namespace quillomar {
namespace {

std::string MegabytesText(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

ReadResult ReadPage(std::string_view bytes, std::string_view declared_charset,
                    const ReadLimits& limits) {
  // The parsed tree takes many times the page's size: the limit keeps it inside a reader's
  // memory.
  if (bytes.size() > limits.max_web_page_bytes)
    return ReadResult::Failure("web page too large (" + MegabytesText(bytes.size()) + ", limit " +
                               MegabytesText(limits.max_web_page_bytes) + ")");
  std::string page = DecodeWebPage(bytes, declared_charset);
  if (EstimatedNestingWork(page) > limits.max_web_page_nesting_work)
    return ReadResult::Failure("web page nested too deeply");
  std::optional<std::string> text = VisibleHtmlText(page, limits.max_web_page_tree_bytes);
  if (!text)
    return ReadResult::Failure("web page too large to read (its markup takes over " +
                               MegabytesText(limits.max_web_page_tree_bytes) + ")");
  return ReadResult::Text(std::move(*text));
}

}  // namespace

ReadResult ReadWebPage(std::string_view bytes, const ReadLimits& limits) {
  return ReadPage(bytes, {}, limits);
}

ReadResult ReadWebArchive(std::string_view bytes, const ReadLimits& limits) {
  bool cut_short = false;
  std::optional<ArchivedPage> page = FindArchivedPage(bytes, &cut_short);
  if (!page)
    return ReadResult::Failure(cut_short ? "web archive nested too deeply"
                                         : "web archive without a web page");
  return ReadPage(page->html, page->charset, limits);
}

}  // namespace quillomar
