// SPDX-License-Identifier: GPL-3.0-or-later
// What the RTF reader does with each control word and control symbol it knows.
#pragma once

#include <string_view>

namespace quillomar {

// The parts of a document's text an RTF group's text belongs to, in the order they are
// returned.
enum class RtfPart {
  kMain,
  kHeaders,  // headers and footers
  kFootnotes,
  kEndnotes,
  kComments,
  kTextBoxes,  // shape and drawing-object text
};
constexpr int kRtfPartCount = 6;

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
  kPartDestination,   // a header, footer, note, comment or shape text: `part`
  kShapeFrame,        // a shape or drawing object: no text of its own, but its text box's
  kEndnoteMark,       // \ftnalt: the note being read is an endnote
};

struct RtfControl {
  RtfAction action = RtfAction::kIgnore;
  std::string_view text;  // kEmit
  int code_page = 0;      // kDocumentCodePage without parameter
  RtfPart part = RtfPart::kMain;  // kPartDestination
};

RtfControl LookUpControlWord(std::string_view name);
RtfControl LookUpControlSymbol(char symbol);

}  // namespace quillomar
