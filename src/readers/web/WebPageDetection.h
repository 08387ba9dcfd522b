// SPDX-License-Identifier: GPL-3.0-or-later
// Tells a web page from other text by its first markup.
#pragma once

#include <string_view>

namespace quillomar {

// A doctype or an HTML element (html, head, body, div, p...) as the first markup, after
// optional white space, comments, an XML declaration and a byte-order mark (UTF-8 or
// UTF-16). Pages saved from mail and web fragments often start without <html>.
bool LooksLikeWebPage(std::string_view bytes);

}  // namespace quillomar
