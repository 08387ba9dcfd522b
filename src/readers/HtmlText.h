// The text a browser shows for a web page (UTF-8 in, paragraphs ended by CR out).
#pragma once

#include <string>
#include <string_view>

namespace quillomar {

// Parses the page as HTML5 does and keeps what is displayed: white space collapsed, a
// paragraph end after each block (p, div, li, td, br, headings...), and no head, scripts,
// styles, templates, noscript or hidden elements.
std::string VisibleHtmlText(std::string_view utf8_page);

}  // namespace quillomar
