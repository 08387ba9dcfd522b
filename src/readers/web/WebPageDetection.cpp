// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/web/WebPageDetection.h"

#include <array>
#include <cctype>
#include <string>

#include "readers/encoding/TextEncoding.h"

namespace quillomar {
namespace {

// Only this many leading bytes are examined, so markup that comes after longer comments is not
// found.
constexpr std::size_t kSniffBytes = 4096;

// Elements a page or a saved fragment may start with.
constexpr std::array<std::string_view, 24> kLeadingElements{
    "html", "head", "body", "title", "meta", "script", "style", "link",
    "div",  "p",    "span", "table", "font", "center", "form",  "ul",
    "ol",   "br",   "hr",   "a",     "b",    "i",      "base",  "h"};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Lowers only `text`, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// "<name" followed by the end of the name; headings h1-h6 count as "h".
bool StartsWithElement(std::string_view text, std::string_view name) {
  if (!StartsWithNoCase(text.substr(1), name)) return false;
  std::size_t end = 1 + name.size();
  if (name == "h") {
    if (end >= text.size() || text[end] < '1' || text[end] > '6') return false;
    ++end;
  }
  // The name must end at white space, '>' or '/': "<bold>" does not count as "b" and "<h7>" is not
  // a heading, and a tag cut off by the end of the window does not count.
  return end < text.size() && (IsSpace(text[end]) || text[end] == '>' || text[end] == '/');
}

// White space, comments and XML declarations may come in any order; the first other markup
// decides, and an unclosed comment or declaration gives false.
bool LooksLikeUtf8Page(std::string_view head) {
  std::size_t at = 0;
  while (at < head.size()) {
    while (at < head.size() && IsSpace(head[at])) ++at;
    std::string_view rest = head.substr(at);
    if (rest.starts_with("<!--")) {
      std::size_t end = rest.find("-->", 4);
      if (end == std::string_view::npos) return false;
      at += end + 3;
    } else if (rest.starts_with("<?xml")) {
      std::size_t end = rest.find("?>");
      if (end == std::string_view::npos) return false;
      at += end + 2;
    } else {
      if (StartsWithNoCase(rest, "<!doctype html")) return true;
      for (std::string_view name : kLeadingElements)
        if (StartsWithElement(rest, name)) return true;
      return false;
    }
  }
  return false;
}

}  // namespace

bool LooksLikeWebPage(std::string_view bytes) {
  std::string_view head = bytes.substr(0, kSniffBytes);
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
    std::string decoded =
        DecodeUtf16(head.substr(2, (head.size() - 2) & ~std::size_t{1}), head[0] == '\xFE');
    return LooksLikeUtf8Page(decoded);
  }
  // A UTF-8 byte-order mark is dropped before the markup is looked for.
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  return LooksLikeUtf8Page(head);
}

}  // namespace quillomar
