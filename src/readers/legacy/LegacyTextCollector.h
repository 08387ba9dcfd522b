// SPDX-License-Identifier: GPL-3.0-or-later
// Collects the text that libwpd, libwps and libmwaw hand to librevenge as the other
// readers give it: UTF-8, each paragraph, list item, line break and table cell ended by
// CR; the main text apart from headers and footers, notes, comments and text boxes.
#pragma once

#include <librevenge/librevenge.h>

#include <cstddef>
#include <string>
#include <vector>

namespace quillomar::legacy {

class TextCollector final : public librevenge::RVNGTextInterface {
 public:
  explicit TextCollector(std::size_t max_text_bytes) : max_text_bytes_(max_text_bytes) {}

  // The main text, then, with `every_part`, each other story as a part of its own.
  std::string Text(bool every_part) const;
  // True when the text outgrew its budget: what was read is cut short.
  bool overflowed() const { return overflowed_; }

  void insertText(const librevenge::RVNGString& text) override;
  void insertTab() override { Append("\t"); }
  void insertSpace() override { Append(" "); }
  void insertLineBreak() override { Append("\r"); }
  void closeParagraph() override { Append("\r"); }
  void closeListElement() override { Append("\r"); }
  void closeTableCell() override { Append("\r"); }

  void openHeader(const librevenge::RVNGPropertyList&) override { OpenStory(kHeaders); }
  void closeHeader() override { CloseStory(); }
  void openFooter(const librevenge::RVNGPropertyList&) override { OpenStory(kHeaders); }
  void closeFooter() override { CloseStory(); }
  void openFootnote(const librevenge::RVNGPropertyList&) override { OpenStory(kNotes); }
  void closeFootnote() override { CloseStory(); }
  void openEndnote(const librevenge::RVNGPropertyList&) override { OpenStory(kNotes); }
  void closeEndnote() override { CloseStory(); }
  void openComment(const librevenge::RVNGPropertyList&) override { OpenStory(kComments); }
  void closeComment() override { CloseStory(); }
  void openTextBox(const librevenge::RVNGPropertyList&) override { OpenStory(kTextBoxes); }
  void closeTextBox() override { CloseStory(); }

  // Layout, styles and drawings carry no text.
  void setDocumentMetaData(const librevenge::RVNGPropertyList&) override {}
  void startDocument(const librevenge::RVNGPropertyList&) override {}
  void endDocument() override {}
  void definePageStyle(const librevenge::RVNGPropertyList&) override {}
  void defineEmbeddedFont(const librevenge::RVNGPropertyList&) override {}
  void openPageSpan(const librevenge::RVNGPropertyList&) override {}
  void closePageSpan() override {}
  void defineParagraphStyle(const librevenge::RVNGPropertyList&) override {}
  void openParagraph(const librevenge::RVNGPropertyList&) override {}
  void defineCharacterStyle(const librevenge::RVNGPropertyList&) override {}
  void openSpan(const librevenge::RVNGPropertyList&) override {}
  void closeSpan() override {}
  void openLink(const librevenge::RVNGPropertyList&) override {}
  void closeLink() override {}
  void defineSectionStyle(const librevenge::RVNGPropertyList&) override {}
  void openSection(const librevenge::RVNGPropertyList&) override {}
  void closeSection() override {}
  void insertField(const librevenge::RVNGPropertyList&) override {}
  void openOrderedListLevel(const librevenge::RVNGPropertyList&) override {}
  void openUnorderedListLevel(const librevenge::RVNGPropertyList&) override {}
  void closeOrderedListLevel() override {}
  void closeUnorderedListLevel() override {}
  void openListElement(const librevenge::RVNGPropertyList&) override {}
  void openTable(const librevenge::RVNGPropertyList&) override {}
  void openTableRow(const librevenge::RVNGPropertyList&) override {}
  void closeTableRow() override {}
  void openTableCell(const librevenge::RVNGPropertyList&) override {}
  void insertCoveredTableCell(const librevenge::RVNGPropertyList&) override {}
  void closeTable() override {}
  void openFrame(const librevenge::RVNGPropertyList&) override {}
  void closeFrame() override {}
  void insertBinaryObject(const librevenge::RVNGPropertyList&) override {}
  void insertEquation(const librevenge::RVNGPropertyList&) override {}
  void openGroup(const librevenge::RVNGPropertyList&) override {}
  void closeGroup() override {}
  void defineGraphicStyle(const librevenge::RVNGPropertyList&) override {}
  void drawRectangle(const librevenge::RVNGPropertyList&) override {}
  void drawEllipse(const librevenge::RVNGPropertyList&) override {}
  void drawPolygon(const librevenge::RVNGPropertyList&) override {}
  void drawPolyline(const librevenge::RVNGPropertyList&) override {}
  void drawPath(const librevenge::RVNGPropertyList&) override {}
  void drawConnector(const librevenge::RVNGPropertyList&) override {}

 private:
  // The kinds of story outside the main text, in the order they follow it.
  enum StoryKind { kHeaders, kNotes, kComments, kTextBoxes };
  struct Story {
    StoryKind kind;
    std::string text;
  };

  void Append(std::string_view text);
  void OpenStory(StoryKind kind);
  void CloseStory();

  std::string main_;
  std::vector<Story> stories_;
  std::vector<std::size_t> open_stories_;  // indices into stories_, innermost last
  std::size_t max_text_bytes_;
  std::size_t text_bytes_ = 0;
  bool overflowed_ = false;
};

}  // namespace quillomar::legacy
