// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside (a file name, a reader's words) made safe to print on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillomar {

// One printable line of at most `most` bytes: control characters (C0, DEL and the C1 of
// UTF-8, which a terminal may obey) become '?', and a cut never splits a character.
std::string PrintableLine(std::string_view line, std::size_t most);

}  // namespace quillomar
