// SPDX-License-Identifier: GPL-3.0-or-later
// Whether two entries of a zip archive share bytes. A real archive stores each entry's
// data once; an archive whose directory names one piece of compressed data many times
// makes each name cost a full inflation, so a small file costs the time of a large one.
#pragma once

#include <string_view>

namespace quillomar {

// True when the central directory of `archive` gives two entries whose local header and
// data overlap. An archive whose directory cannot be walked is left to libzip to judge.
bool ZipEntriesOverlap(std::string_view archive);

}  // namespace quillomar
