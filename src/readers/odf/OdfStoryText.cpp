// SPDX-License-Identifier: GPL-3.0-or-later
// White-space collapsing and paragraph ends of one OpenDocument story.
#include "readers/odf/OdfStoryText.h"

#include <algorithm>

#include "readers/xml/XmlStream.h"

namespace quillomar {

void OdfStoryText::Add(std::string_view text) {
  text_ += text;
  budget_->used += text.size();
}

void OdfStoryText::StartParagraph() {
  ++paragraph_depth_;
  at_paragraph_start_ = true;
  collapsed_space_ = false;
}

void OdfStoryText::EndParagraph() {
  if (collapsed_space_) {  // white space at a paragraph's end is ignored
    text_.pop_back();
    --budget_->used;
  }
  Add("\r");
  last_paragraph_end_ = text_.size();
  if (paragraph_depth_ > 0) --paragraph_depth_;
  collapsed_space_ = false;
}

void OdfStoryText::EndTableCell() {
  if (text_.size() != last_paragraph_end_) Add("\r");
}

void OdfStoryText::EndTableRow() {
  Add("\r");
}

void OdfStoryText::Append(std::string_view text) {
  if (paragraph_depth_ == 0 || budget_->Over()) return;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end) {
    const char* start = p;
    while (p != end && !IsXmlSpace(*p)) ++p;
    if (p != start) {
      Add({start, static_cast<std::size_t>(p - start)});
      at_paragraph_start_ = false;
      collapsed_space_ = false;
    }
    if (p == end) break;
    while (p != end && IsXmlSpace(*p)) ++p;
    if (!at_paragraph_start_ && !collapsed_space_) {
      Add(" ");
      collapsed_space_ = true;
    }
  }
}

void OdfStoryText::AppendExplicit(char c, unsigned count) {
  if (paragraph_depth_ == 0) return;
  text_.append(count, c);
  budget_->used += count;
  at_paragraph_start_ = false;
  collapsed_space_ = false;
}

std::string OdfStoryText::TakeAsPart() {
  // Shapes and frames often hold only empty paragraphs: as a part, they would be blank lines.
  // Their bytes stay charged: a story of nothing but spaces is how a document overruns the
  // budget.
  if (std::all_of(text_.begin(), text_.end(), [](char c) { return IsXmlSpace(c); })) return {};
  if (text_.back() != '\r') Add("\r");
  return std::move(text_);
}

}  // namespace quillomar
