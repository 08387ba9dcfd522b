// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a document's main text, whatever its format: the format is detected from the
// content, never from the file name.
#pragma once

#include <filesystem>
#include <string_view>

#include "readers/ReadLimits.h"
#include "readers/ReadResult.h"

namespace quillomar {

// Reads the file at `path`. Never throws for a bad document: the reason is in the result.
ReadResult ReadDocumentFile(const std::filesystem::path& path, const ReadLimits& limits = {});

// Reads a document held in memory (standard input, fuzzing).
ReadResult ReadDocumentBytes(std::string_view bytes, const ReadLimits& limits = {});

}  // namespace quillomar
