// SPDX-License-Identifier: GPL-3.0-or-later
// Which encoding a web page is in, decided as a browser does: byte-order mark, then the
// charset the MIME container declares, then a meta charset or http-equiv near the top,
// else Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace quillomar {

// The Windows code page for an encoding label ("utf-8", "iso-8859-1", "shift_jis"), or 0
// when the label is unknown or names an encoding the readers cannot decode.
int CodePageForCharsetLabel(std::string_view label);

// The charset named by a meta element in the first bytes of the page, or "".
std::string FindMetaCharset(std::string_view bytes);

// The page's bytes as UTF-8. `declared_charset` is the container's label, if any.
std::string DecodeWebPage(std::string_view bytes, std::string_view declared_charset = {});

}  // namespace quillomar
