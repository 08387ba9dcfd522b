// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/legacy/LegacyTextCollector.h"

#include <array>

#include "readers/PartText.h"

namespace quillomar::legacy {

void TextCollector::insertText(const librevenge::RVNGString& text) {
  // The libraries hand over UTF-8; control characters that slip through (a stray CR or
  // LF inside a run of text) would end a paragraph where the document has none.
  std::string_view utf8(text.cstr(), text.size());
  std::size_t start = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (static_cast<unsigned char>(utf8[i]) >= 0x20 || utf8[i] == '\t') continue;
    Append(utf8.substr(start, i - start));
    Append(" ");
    start = i + 1;
  }
  Append(utf8.substr(start));
}

void TextCollector::Append(std::string_view text) {
  if (overflowed_ || text.empty()) return;
  if (text.size() > max_text_bytes_ - text_bytes_) {
    overflowed_ = true;
    return;
  }
  text_bytes_ += text.size();
  if (open_stories_.empty())
    main_.append(text);
  else
    stories_[open_stories_.back()].text.append(text);
}

void TextCollector::OpenStory(StoryKind kind) {
  open_stories_.push_back(stories_.size());
  stories_.push_back({kind, {}});
}

void TextCollector::CloseStory() {
  if (!open_stories_.empty()) open_stories_.pop_back();
}

std::string TextCollector::Text(bool every_part) const {
  std::string text = main_;
  if (!every_part) return text;
  for (StoryKind kind : std::array{kHeaders, kNotes, kComments, kTextBoxes})
    for (const Story& story : stories_)
      if (story.kind == kind) AppendPart(text, story.text);
  return text;
}

}  // namespace quillomar::legacy
