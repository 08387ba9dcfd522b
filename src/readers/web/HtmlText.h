// SPDX-License-Identifier: GPL-3.0-or-later
// The text a browser shows for a web page (UTF-8 in, paragraphs ended by CR out).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillomar {

// Parses the page as HTML5 does and keeps what is displayed: white space collapsed, a
// paragraph end after each block (p, div, li, td, br, headings...), and no head, scripts,
// styles, templates, noscript or hidden elements. Nothing when the parsed page would take
// more than `max_tree_bytes`.
std::optional<std::string> VisibleHtmlText(std::string_view utf8_page, std::size_t max_tree_bytes);

}  // namespace quillomar
