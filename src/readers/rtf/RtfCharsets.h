// SPDX-License-Identifier: GPL-3.0-or-later
// The code page behind an RTF font's \fcharset.
#pragma once

namespace quillomar {

// Bytes of a symbol font are taken as they are (byte value = character).
constexpr int kSymbolCodePage = -1;

// The Windows code page of character set `charset`; the document's code page for the
// default character set and for sets without a Windows code page.
int CodePageOfCharset(int charset, int document_code_page);

}  // namespace quillomar
