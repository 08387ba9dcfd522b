// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/word/WordStories.h"

#include <algorithm>
#include <array>
#include <vector>

#include "readers/PartText.h"
#include "readers/compound/WordBytes.h"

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

// Where each story of the headers sub-document starts, from its start: the note
// separators, then each section's headers and footers. Empty where the table is missing
// or damaged (the positions must not go back), so that the headers read as one part.
std::vector<std::uint64_t> HeaderStoryStarts(std::string_view table, const Fib& fib,
                                             std::uint64_t length) {
  auto plcf = Slice(table, fib.plcf_hdd.fc, fib.plcf_hdd.lcb);
  if (!plcf || plcf->size() < 8) return {};
  std::vector<std::uint64_t> starts;
  starts.reserve(plcf->size() / 4);
  for (std::size_t at = 0; at + 4 <= plcf->size(); at += 4) {
    const std::uint64_t start = std::min<std::uint64_t>(*ReadU32(*plcf, at), length);
    if (!starts.empty() && start < starts.back()) return {};
    starts.push_back(start);
  }
  return starts;
}

// The stories of one sub-document, each read as a part of its own: the headers and
// footers one by one where the table of their starts is sound, any other as a whole.
std::vector<CharacterRange> Stories(SubDocument kind, const CharacterRange& range,
                                    std::string_view table, const Fib& fib) {
  if (kind != SubDocument::kHeaders) return {range};
  std::vector<std::uint64_t> starts = HeaderStoryStarts(table, fib, range.end - range.begin);
  if (starts.empty() || starts.front() != 0) starts.insert(starts.begin(), 0);
  starts.push_back(range.end - range.begin);  // what follows the last story, if anything
  std::vector<CharacterRange> stories;
  for (std::size_t i = 0; i + 1 < starts.size(); ++i)
    stories.push_back({range.begin + starts[i], range.begin + starts[i + 1]});
  return stories;
}

}  // namespace

std::uint64_t AllStoriesCharacters(const Fib& fib) {
  return SubDocumentRanges(fib).back().end;
}

ReadResult BuildAllStories(const MainTextSource& source, const Fib& fib, std::string_view table) {
  std::uint64_t budget = CharacterBudget(source);
  ReadResult result = BuildTextRange(source, 0, source.ccp_text, budget);
  if (!result.ok()) return result;
  auto ranges = SubDocumentRanges(fib);
  for (SubDocument kind : kPartOrder) {
    const CharacterRange& range = ranges[static_cast<std::size_t>(kind)];
    if (range.begin >= range.end) continue;
    for (const CharacterRange& story : Stories(kind, range, table, fib)) {
      if (story.begin == story.end) continue;
      ReadResult part = BuildTextRange(source, story.begin, story.end, budget);
      if (part.ok()) AppendPart(result.text, part.text);
    }
  }
  return result;
}

}  // namespace quillomar::word
