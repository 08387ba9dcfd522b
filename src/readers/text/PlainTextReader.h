// SPDX-License-Identifier: GPL-3.0-or-later
// Plain text as a word processor opens it: UTF-8 (with or without byte-order mark),
// UTF-16 with byte-order mark, otherwise Windows-1252; every line end becomes CR.
#pragma once

#include <string_view>

#include "readers/ReadResult.h"

namespace quillomar {

ReadResult ReadPlainText(std::string_view bytes);

}  // namespace quillomar
