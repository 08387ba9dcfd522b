// SPDX-License-Identifier: GPL-3.0-or-later
// Joins the parts of a document read after its main text (headers and footers, notes,
// comments, text boxes) onto that text.
#pragma once

#include <string>
#include <string_view>

namespace quillomar {

// Appends the paragraphs of `part` (ended by CR) that hold more than spaces and tabs,
// each ended by CR, after `text` and an empty paragraph: a finder that lets a number go on
// over one line break (a break in a table cell) still cannot run a number from one part
// into the next. Empty paragraphs, such as the separators and guard paragraphs of a
// headers story, add nothing; a part of nothing else adds nothing at all.
void AppendPart(std::string& text, std::string_view part);

}  // namespace quillomar
