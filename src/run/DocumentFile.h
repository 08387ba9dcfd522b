// SPDX-License-Identifier: GPL-3.0-or-later
// Loads a document file's bytes for a reader: opened without blocking (a FIFO or device
// put in a file's place never hangs the run), checked to be a regular file on the open
// descriptor itself, and bounded in size.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace quillomar {

// Fills `bytes` with the file's content and returns ""; or returns the one-line reason
// the file cannot be loaded ("is a folder, not a document", "file too large (...)").
std::string LoadDocumentFile(const std::string& path, std::size_t max_bytes, std::string& bytes);

// Standard input beyond this is counted in a temporary file, not in memory.
constexpr std::size_t kStreamSpillBytes = std::size_t{32} << 20;

// Reads `in` to its end, at most `max_bytes`; returns "" or the reason it was refused.
// Only the first `spill_after` bytes are held in memory while reading, so a stream over
// the limit is refused without being held, and one within it costs one allocation.
std::string LoadDocumentStream(std::istream& in, std::size_t max_bytes, std::string& bytes,
                               std::size_t spill_after = kStreamSpillBytes);

// "file too large (1500 MB, limit 1024 MB)"
std::string TooLargeReason(std::size_t size, std::size_t limit);

}  // namespace quillomar
