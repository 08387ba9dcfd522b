// SPDX-License-Identifier: GPL-3.0-or-later
// Word 97-2003 and Word 6.0/95 binary documents: the main text of the WordDocument
// stream of a compound file.
#pragma once

#include <cstddef>

#include "readers/ReadLimits.h"
#include "readers/ReadResult.h"
#include "readers/compound/CompoundFile.h"

namespace quillomar {

// `max_stream_bytes` bounds each stream read (no stream of a sound file is larger than
// the file itself).
ReadResult ReadWordBinary(const CompoundFile& file, std::size_t max_stream_bytes,
                          const ReadLimits& limits);

}  // namespace quillomar
