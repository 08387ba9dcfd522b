// SPDX-License-Identifier: GPL-3.0-or-later
// The control words the RTF reader acts on (see RtfControlWords.h).
#include "readers/rtf/RtfControlWords.h"

#include <array>
#include <cstdint>

namespace quillomar {
namespace {

// An open-addressing hash table: control words are looked up once per token, so the
// lookup must cost little more than reading the word.
class Table {
 public:
  void emplace(std::string_view name, RtfControl control) {
    std::size_t slot = Hash(name) & kMask;
    while (!slots_[slot].name.empty() && slots_[slot].name != name) slot = (slot + 1) & kMask;
    slots_[slot] = {name, control};
  }

  const RtfControl* find(std::string_view name) const {
    for (std::size_t slot = Hash(name) & kMask;; slot = (slot + 1) & kMask) {
      if (slots_[slot].name.empty()) return nullptr;
      if (slots_[slot].name == name) return &slots_[slot].control;
    }
  }

 private:
  static constexpr std::size_t kSize = 512;  // a power of two, well above the word count
  static constexpr std::size_t kMask = kSize - 1;

  static std::size_t Hash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash ^ (hash >> 15);
  }

  struct Slot {
    std::string_view name;
    RtfControl control;
  };
  std::array<Slot, kSize> slots_{};
};

constexpr RtfControl Act(RtfAction action) {
  return {action, {}, 0, RtfPart::kMain};
}
constexpr RtfControl Emit(std::string_view text) {
  return {RtfAction::kEmit, text, 0, RtfPart::kMain};
}
constexpr RtfControl SetCodePage(int code_page) {
  return {RtfAction::kDocumentCodePage, {}, code_page, RtfPart::kMain};
}
constexpr RtfControl PartOf(RtfPart part) {
  return {RtfAction::kPartDestination, {}, 0, part};
}

void AddAll(Table& table, std::initializer_list<std::string_view> names, RtfControl control) {
  for (std::string_view name : names) table.emplace(name, control);
}

Table BuildTable() {
  Table table;
  // Destinations whose text is no part of the document's text: tables of colours, styles
  // and lists, document properties, pictures and objects, a shape's picture for readers
  // without shapes, shape properties, comment authors and dates, field instructions, list
  // numbers, bookmark and index entry names, and the text for readers without nested
  // tables.
  AddAll(table,
         {"colortbl",
          "stylesheet",
          "info",
          "pict",
          "object",
          "objdata",
          "result",
          "shpgrp",
          "shprslt",
          "nonshppict",
          "atnid",
          "atnauthor",
          "atndate",
          "atnref",
          "atnparent",
          "atnicn",
          "atrfstart",
          "atrfend",
          "fldinst",
          "pntext",
          "pn",
          "listtext",
          "listtable",
          "listoverridetable",
          "revtbl",
          "rsidtbl",
          "generator",
          "xmlnstbl",
          "themedata",
          "colorschememapping",
          "datastore",
          "latentstyles",
          "filetbl",
          "pgdsctbl",
          "userprops",
          "docvar",
          "ftnsep",
          "ftnsepc",
          "ftncn",
          "aftnsep",
          "aftnsepc",
          "aftncn",
          "private",
          "bkmkstart",
          "bkmkend",
          "xe",
          "tc",
          "tcn",
          "txe",
          "rxe",
          "template",
          "falt",
          "panose",
          "fname",
          "fontemb",
          "fontfile",
          "background",
          "nonesttables",
          "mmathPr",
          "password",
          "passwordhash",
          "protusertbl",
          "wgrffmtfilter",
          "listpicture",
          "sp",
          "sn",
          "sv"},
         Act(RtfAction::kSkipDestination));
  table.emplace("fonttbl", Act(RtfAction::kFontTable));
  // The text outside the main body, read only when every part of a document is asked for.
  AddAll(table,
         {"header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf"},
         PartOf(RtfPart::kHeaders));
  table.emplace("footnote", PartOf(RtfPart::kFootnotes));
  table.emplace("ftnalt", Act(RtfAction::kEndnoteMark));
  table.emplace("annotation", PartOf(RtfPart::kComments));
  AddAll(table, {"shptxt", "dptxbxtext"}, PartOf(RtfPart::kTextBoxes));
  AddAll(table, {"shp", "shpinst", "do"}, Act(RtfAction::kShapeFrame));
  // Paragraph, section, page, line and column breaks and table cell and row ends all end
  // a line of text, so that numbers on both sides of one stay apart.
  AddAll(table, {"par", "sect", "page", "line", "column", "cell", "row", "nestcell", "nestrow"},
         Emit("\r"));
  table.emplace("tab", Emit("\t"));
  table.emplace("emdash", Emit("\u2014"));
  table.emplace("endash", Emit("\u2013"));
  table.emplace("emspace", Emit("\u2003"));
  table.emplace("enspace", Emit("\u2002"));
  table.emplace("qmspace", Emit("\u2005"));
  table.emplace("bullet", Emit("\u2022"));
  table.emplace("lquote", Emit("\u2018"));
  table.emplace("rquote", Emit("\u2019"));
  table.emplace("ldblquote", Emit("\u201C"));
  table.emplace("rdblquote", Emit("\u201D"));
  table.emplace("u", Act(RtfAction::kUnicode));
  table.emplace("uc", Act(RtfAction::kUnicodeSkipCount));
  table.emplace("f", Act(RtfAction::kFont));
  table.emplace("fcharset", Act(RtfAction::kFontCharset));
  table.emplace("cpg", Act(RtfAction::kFontCodePage));
  table.emplace("deff", Act(RtfAction::kDefaultFont));
  table.emplace("ansicpg", Act(RtfAction::kDocumentCodePage));
  table.emplace("ansi", SetCodePage(1252));
  table.emplace("mac", SetCodePage(10000));
  table.emplace("pc", SetCodePage(437));
  table.emplace("pca", SetCodePage(850));
  table.emplace("deleted", Act(RtfAction::kDeleted));
  table.emplace("v", Act(RtfAction::kHidden));
  table.emplace("plain", Act(RtfAction::kPlain));
  return table;
}

}  // namespace

RtfControl LookUpControlWord(std::string_view name) {
  static const Table table = BuildTable();
  const RtfControl* found = table.find(name);
  return found ? *found : Act(RtfAction::kIgnore);
}

RtfControl LookUpControlSymbol(char symbol) {
  switch (symbol) {
    case '\\':
      return Emit("\\");
    case '{':
      return Emit("{");
    case '}':
      return Emit("}");
    case '~':
      return Emit("\u00A0");  // non-breaking space stays one
    case '_':
      return Emit("-");  // non-breaking hyphen
    case '\n':
      return Emit("\r");  // backslash + line end: a paragraph end
    case '\t':
      return Emit("\t");
    case '*':
      return Act(RtfAction::kIgnorableMark);
    default:
      return Act(RtfAction::kIgnore);  // \- optional hyphen, \: index subentry, \| formula...
  }
}

}  // namespace quillomar
