// SPDX-License-Identifier: GPL-3.0-or-later
// The whole text of a Word binary document: the main text, then the sub-documents that
// follow it in the character positions (headers and footers, notes, comments, text boxes).
#pragma once

#include "readers/ReadResult.h"
#include "readers/word/WordFib.h"
#include "readers/word/WordMainText.h"

namespace quillomar::word {

// The main text as BuildMainText reads it, then headers and footers, footnotes, endnotes,
// comments and text boxes, each part ended by CR; each header and footer is a part of its
// own where `table` (the stream of the document's tables) says where they start. The
// sub-documents' counts are untrusted: ranges past the pieces are cut short, and a
// damaged sub-document is left out.
ReadResult BuildAllStories(const MainTextSource& source, const Fib& fib, std::string_view table);

// How many characters the main text and every sub-document hold together, as stored.
std::uint64_t AllStoriesCharacters(const Fib& fib);

}  // namespace quillomar::word
