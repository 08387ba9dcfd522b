// SPDX-License-Identifier: GPL-3.0-or-later
// The frames the run and its reader processes exchange over a socket: a kind byte, the
// request's id and the payload's length (8 bytes each, little-endian) and the payload.
// The run sends a document's bytes under an id of its own, the frame's kind saying which
// of its parts to read; the reader answers under the same id with its text or the reason
// it cannot be read.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "readers/DocumentParts.h"

namespace quillomar {

// The exit status of a reader process that ran out of memory.
inline constexpr int kOutOfMemoryExit = 86;
// The exit status of a reader process whose system-call filter could not be installed:
// it reads nothing unprotected.
inline constexpr int kNoSandboxExit = 87;

enum class FrameKind : std::uint8_t {
  kDocument = 'D',          // read the main text
  kAllPartsDocument = 'A',  // read the main text and every other part
  kText = 'T',
  kFailure = 'F',
  kNotes = 'N',  // what the reader had to say while reading (library warnings), before its answer
  kPages = 'P',  // how far through its pages the reader is, before its answer
};

// The document frame's kind for `parts`, and back; nothing for a kind that is no document.
FrameKind DocumentFrameKind(DocumentParts parts);
std::optional<DocumentParts> PartsOfDocumentFrame(FrameKind kind);

// A page frame's payload: the page just done and the document's pages ("12 40"), and back;
// nothing for a payload that is not two such numbers, the first from 1 to the second.
struct PageCount {
  std::size_t page = 0;
  std::size_t pages = 0;
};
std::string PageCountPayload(PageCount count);
std::optional<PageCount> ParsePageCount(std::string_view payload);

struct Frame {
  FrameKind kind = FrameKind::kDocument;
  std::uint64_t id = 0;  // the request's; its answer carries the same
  std::string payload;
};

// What became of one exchange.
enum class Transfer { kDone, kClosed, kTimedOut, kTooLarge, kStopped, kError };

// Writes a whole frame; with a deadline, gives up when it passes.
Transfer WriteFrame(int fd, FrameKind kind, std::uint64_t id, std::string_view payload,
                    std::optional<std::chrono::steady_clock::time_point> deadline = {});

// Reads a whole frame of at most `max_payload` bytes. The payload grows as its bytes
// arrive, never to the length the header claims before they do. A stop requested while
// it waits ends it within kStopLatency, half read.
Transfer ReadFrame(int fd, Frame& frame, std::size_t max_payload,
                   std::optional<std::chrono::steady_clock::time_point> deadline = {},
                   const std::stop_token& stop = {});
inline constexpr std::chrono::milliseconds kStopLatency{50};

}  // namespace quillomar
