// SPDX-License-Identifier: GPL-3.0-or-later
// Where a number stands and what it is, for the optional columns Context and Type.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillomar {

// The most characters the Context column shows.
inline constexpr std::size_t kContextCharacters = 40;

// Up to kContextCharacters characters of `text` before `begin`, in the same paragraph
// (a line break ends the search): white space folded to one space, a TAB shown as
// " | " (a cell of a row written with tabs), never cut inside a character.
std::string ContextBefore(std::string_view text, std::size_t begin);

// libphonenumber's type of the valid number `e164`, in words: "mobile", "fixed line",
// "toll free", "premium rate", "shared cost", "VoIP"...; "unknown" when it has none.
std::string NumberTypeName(const std::string& e164);

}  // namespace quillomar
