// SPDX-License-Identifier: GPL-3.0-or-later
// Character sets of RTF fonts to Windows code pages (see RtfCharsets.h).
#include "readers/rtf/RtfCharsets.h"

namespace quillomar {

int CodePageOfCharset(int charset, int document_code_page) {
  switch (charset) {
    case 0:
      return 1252;  // ANSI
    case 2:
      return kSymbolCodePage;
    case 77:
      return 10000;  // Mac Roman
    case 128:
      return 932;  // Shift JIS
    case 129:
      return 949;  // Hangul
    case 134:
      return 936;  // GB 2312
    case 136:
      return 950;  // Big5
    case 161:
      return 1253;  // Greek
    case 162:
      return 1254;  // Turkish
    case 163:
      return 1258;  // Vietnamese
    case 177:
      return 1255;  // Hebrew
    case 178:
      return 1256;  // Arabic
    case 186:
      return 1257;  // Baltic
    case 204:
      return 1251;  // Cyrillic
    case 222:
      return 874;  // Thai
    case 238:
      return 1250;  // Eastern European
    case 254:
      return 437;  // PC 437
    case 255:
      return 850;  // OEM
    default:
      return document_code_page;
  }
}

}  // namespace quillomar
