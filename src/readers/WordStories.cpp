// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/WordStories.h"

#include <array>

#include "readers/PartText.h"

namespace quillomar::word {
namespace {

struct CharacterRange {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

// Each sub-document follows the one before it. 64-bit sums of 32-bit counts cannot
// overflow; ranges past the pieces read as empty.
std::array<CharacterRange, kSubDocumentCount> SubDocumentRanges(const Fib& fib) {
  std::array<CharacterRange, kSubDocumentCount> ranges;
  std::uint64_t at = fib.ccp_text;
  for (std::size_t i = 0; i < kSubDocumentCount; ++i) {
    ranges[i] = {at, at + fib.ccp_sub_documents[i]};
    at = ranges[i].end;
  }
  return ranges;
}

// The order the parts come in after the main text; macro text is no part of the document.
constexpr std::array kPartOrder{SubDocument::kHeaders,   SubDocument::kFootnotes,
                                SubDocument::kEndnotes,  SubDocument::kComments,
                                SubDocument::kTextBoxes, SubDocument::kHeaderTextBoxes};

}  // namespace

std::uint64_t AllStoriesCharacters(const Fib& fib) {
  return SubDocumentRanges(fib).back().end;
}

ReadResult BuildAllStories(const MainTextSource& source, const Fib& fib) {
  std::uint64_t budget = CharacterBudget(source);
  ReadResult result = BuildTextRange(source, 0, source.ccp_text, budget);
  if (!result.ok()) return result;
  auto ranges = SubDocumentRanges(fib);
  for (SubDocument kind : kPartOrder) {
    const CharacterRange& range = ranges[static_cast<std::size_t>(kind)];
    if (range.begin >= range.end) continue;
    ReadResult part = BuildTextRange(source, range.begin, range.end, budget);
    if (part.ok()) AppendPart(result.text, part.text);
  }
  return result;
}

}  // namespace quillomar::word
