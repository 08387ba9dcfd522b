// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/web/HtmlNesting.h"

#include <array>
#include <cctype>
#include <string>

namespace quillomar {
namespace {

// Depths up to this cost the parser little; only the work beyond it is counted.
constexpr std::size_t kCheapDepth = 256;

// Elements that never stay open around the next one of their kind, or have no content.
constexpr std::array<std::string_view, 27> kNonNesting{
    "p",     "li",    "dt",     "dd",    "tr",   "td",    "th",    "option", "optgroup",
    "br",    "img",   "hr",     "input", "meta", "link",  "area",  "base",   "col",
    "embed", "param", "source", "track", "wbr",  "tbody", "thead", "tfoot",  "colgroup"};

// Elements whose content is text up to their end tag.
constexpr std::array<std::string_view, 6> kRawText{"script", "style", "textarea",
                                                   "title",  "xmp",   "plaintext"};

bool Contains(const auto& list, std::string_view name) {
  for (std::string_view entry : list)
    if (entry == name) return true;
  return false;
}

// Reads at most 16 ASCII letters and digits, lowercased. It is empty after '<' followed by '!',
// '?' or a space.
std::string TagName(std::string_view page, std::size_t at) {
  std::string name;
  while (at < page.size() && name.size() < 16 && std::isalnum(static_cast<unsigned char>(page[at])))
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(page[at++])));
  return name;
}

// Only positions holding '<' are compared, and `lower_needle` must already be lowercase;
// "</SCRIPT" matches "</script". Returns the position of the '<'.
std::size_t FindNoCase(std::string_view page, std::string_view lower_needle, std::size_t from) {
  for (std::size_t at = page.find('<', from); at != std::string_view::npos;
       at = page.find('<', at + 1)) {
    std::size_t i = 0;
    while (i < lower_needle.size() && at + i < page.size() &&
           std::tolower(static_cast<unsigned char>(page[at + i])) == lower_needle[i])
      ++i;
    if (i == lower_needle.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t EstimatedNestingWork(std::string_view page) {
  std::size_t depth = 0;
  std::size_t work = 0;
  std::size_t at = 0;
  while ((at = page.find('<', at)) != std::string_view::npos) {
    if (page.substr(at, 4) == "<!--") {
      // `at` moves to the "-->", and the next '<' is sought from there; an unterminated comment
      // ends the scan.
      at = page.find("-->", at + 4);
      if (at == std::string_view::npos) break;
      continue;
    }
    bool end_tag = at + 1 < page.size() && page[at + 1] == '/';
    std::string name = TagName(page, at + (end_tag ? 2 : 1));
    std::size_t close = page.find('>', at + 1);
    if (close == std::string_view::npos) break;
    // Nameless tags, such as a document type, and the names in kNonNesting leave the depth
    // unchanged.
    if (name.empty() || Contains(kNonNesting, name)) {
      at = close;
      continue;
    }
    if (end_tag) {
      // An end tag of any nesting name closes one level; unmatched end tags never take the depth
      // below zero.
      if (depth > 0) --depth;
    } else if (page[close - 1] != '/') {
      ++depth;
      // Only depth beyond kCheapDepth adds work. 300 nested divs add 257 + 258 + ... + 300 =
      // 12254.
      if (depth > kCheapDepth) work += depth;
      if (Contains(kRawText, name)) {  // on to its end tag
        // Raw-text content is skipped to its end tag. `at` lands on that tag's '<', so the next
        // pass reads it as an end tag and lowers the depth again.
        close = FindNoCase(page, "</" + name, close);
        // An unclosed raw-text element ends the scan with the work counted so far.
        if (close == std::string_view::npos) break;
        at = close;
        continue;
      }
    }
    at = close;
  }
  return work;
}

}  // namespace quillomar
