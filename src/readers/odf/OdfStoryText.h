// SPDX-License-Identifier: GPL-3.0-or-later
// The text of one OpenDocument story (the body, a header, a note...) as its elements are
// parsed, with white space collapsed as OpenDocument prescribes, charged to the document's
// one text budget.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillomar {

// The bytes of text held for a document, from all its stories, against its limit.
struct TextBudget {
  std::size_t used = 0;
  std::size_t max = 0;
  bool Over() const { return used > max; }
};

class OdfStoryText {
 public:
  explicit OdfStoryText(TextBudget& budget) : budget_(&budget) {}

  void StartParagraph();
  // A paragraph or heading ends with CR; white space at its end is dropped.
  void EndParagraph();
  // A table cell whose text did not end with a paragraph, and each row, end with CR.
  void EndTableCell();
  void EndTableRow();
  // Character data: each run of white space becomes one space, and white space at a
  // paragraph's start is dropped. Text outside paragraphs is not part of the story.
  void Append(std::string_view text);
  // Characters written as elements (text:s, text:tab, text:line-break), kept as they are.
  void AppendExplicit(char c, unsigned count = 1);

  const std::string& text() const { return text_; }
  void Reserve(std::size_t bytes) { text_.reserve(bytes); }
  std::string TakeText() { return std::move(text_); }
  // The text, ended with CR, handed over whole; nothing if it is only white space and CRs.
  std::string TakeAsPart();

 private:
  void Add(std::string_view text);

  TextBudget* budget_;
  std::string text_;
  std::size_t last_paragraph_end_ = std::string::npos;
  std::size_t paragraph_depth_ = 0;
  bool at_paragraph_start_ = false;
  bool collapsed_space_ = false;  // the text ends with a space made from collapsed white space
};

}  // namespace quillomar
