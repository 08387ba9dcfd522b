// SPDX-License-Identifier: GPL-3.0-or-later
// The loop of a reader process: a document's bytes and the parts to read in, its text or
// reason out, until the run closes the socket.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "readers/DocumentParts.h"
#include "readers/picture/PageWatch.h"
#include "readers/ReadResult.h"

namespace quillomar {

using DocumentRead = std::function<ReadResult(std::string_view bytes, DocumentParts parts)>;

// Returns the process's exit status: 0 when the run closed the socket.
int ServeReadRequests(int fd, const DocumentRead& read);

// Something to tell the run about the document being read (a library's warning): it goes
// with the answer, and the run prints it, naming the document. The reader has no
// descriptor of the user's to print on. Up to kMostNoteBytes a document; the rest is
// dropped.
void NoteForTheRun(std::string_view note);
inline constexpr std::size_t kMostNoteBytes = 16 << 10;

// Tells the run of each page done of the document being read, as it goes: the run shows
// the user how far a long recognition is.
PageWatch& PagesForTheRun();

}  // namespace quillomar
