// SPDX-License-Identifier: GPL-3.0-or-later
// The text of WordprocessingML stories, shared by Office Open XML packages (Transitional
// and Strict), Word 2007 flat XML and Word 2003 XML, whose bodies use the same elements:
// the main story, and on request the headers, footers, notes, comments and text boxes.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "readers/ReadLimits.h"
#include "readers/xml/XmlStream.h"

namespace quillomar {

// The stories outside the main text, in the order they follow it.
enum class WordStory { kHeaderFooter, kFootnote, kEndnote, kComment, kTextBox };
inline constexpr std::size_t kWordStoryKinds = 5;

// The other stories read so far, each after an empty paragraph and ended by a paragraph
// mark, and the headers and footers the sections of a package's main part refer to
// (relationship ids, in order).
struct WordStories {
  std::array<std::string, kWordStoryKinds> texts;
  std::vector<std::string> section_part_ids;

  std::size_t bytes() const;
};

// Reads, as it is parsed, the body of the w:document (Office Open XML) or w:wordDocument
// (Word 2003 XML) element found at `document_depth`, whose events it is given from that
// element's start on. The text is the main story as the word processor shows it:
// paragraphs and table cells end with CR, tabs are TAB, breaks CR; fields give their
// result, deleted text and hidden text are left out. `xml_bytes`, the size of the XML,
// sizes the text buffer once.
// With limits.parts == kAll the other stories held in the XML (text boxes; in Word 2003
// XML also headers, footers, notes and comments) are read too: they follow the main text
// in the result, or, when `stories` is given, the result holds the main text alone and
// they are added to *stories.
std::unique_ptr<TextSink> NewOoxmlDocumentSink(const ReadLimits& limits, std::size_t document_depth,
                                               std::size_t xml_bytes,
                                               WordStories* stories = nullptr);

// Reads a package part that holds stories of its own (w:hdr, w:ftr, w:footnotes,
// w:endnotes, w:comments) whose document element is `root`, at `root_depth`, or null for
// any other element. A part read to its end adds its stories to *stories; its result has no text.
std::unique_ptr<TextSink> NewOoxmlStoriesPartSink(const ReadLimits& limits, const XmlName& root,
                                                  WordStories* stories, std::size_t root_depth = 0);

// The main text followed by the other stories in their order, within limits.max_text_bytes:
// a kind of story that does not fit is left out. A paragraph mark ends the main text when
// stories follow; the empty paragraph before each story keeps numbers from running into it.
std::string JoinStories(std::string main_text, const WordStories& stories,
                        const ReadLimits& limits);

}  // namespace quillomar
