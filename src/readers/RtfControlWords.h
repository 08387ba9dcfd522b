// SPDX-License-Identifier: GPL-3.0-or-later
// What the RTF reader does with each control word and control symbol it knows.
#pragma once

#include <string_view>

namespace quillomar {

enum class RtfAction {
  kIgnore,            // formatting and everything unknown
  kSkipDestination,   // a group whose text is not main body text (headers, pictures...)
  kFontTable,         // the font table: its fonts' character sets matter, its text does not
  kEmit,              // a character or break: `text` is its UTF-8
  kUnicode,           // \uN
  kUnicodeSkipCount,  // \ucN
  kFont,              // \fN
  kFontCharset,       // \fcharsetN
  kFontCodePage,      // \cpgN
  kDefaultFont,       // \deffN
  kDocumentCodePage,  // \ansicpgN, \ansi, \mac, \pc, \pca (`code_page` for the last four)
  kDeleted,           // \deleted: tracked deletion
  kHidden,            // \v: hidden text, not shown
  kPlain,             // \plain: character formatting back to the defaults
  kIgnorableMark,     // \*: the group is an optional destination
};

struct RtfControl {
  RtfAction action = RtfAction::kIgnore;
  std::string_view text;  // kEmit
  int code_page = 0;      // kDocumentCodePage without parameter
};

RtfControl LookUpControlWord(std::string_view name);
RtfControl LookUpControlSymbol(char symbol);

}  // namespace quillomar
