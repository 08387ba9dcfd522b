// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/ReaderService.h"

#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "worker/WorkerProtocol.h"

namespace quillomar {
namespace {

std::mutex notes_mutex;
std::string notes;  // of the document being read, a line each

std::string TakeNotes() {
  std::lock_guard lock(notes_mutex);
  return std::exchange(notes, std::string());
}

}  // namespace

void NoteForTheRun(std::string_view note) {
  while (!note.empty() && (note.back() == '\n' || note.back() == '\r')) note.remove_suffix(1);
  std::lock_guard lock(notes_mutex);
  if (note.empty() || notes.size() + note.size() + 1 > kMostNoteBytes) return;
  notes.append(note);
  notes += '\n';
}

int ServeReadRequests(int fd, const DocumentRead& read) {
  Frame request;
  while (true) {
    Transfer got = ReadFrame(fd, request, std::numeric_limits<std::size_t>::max());
    if (got == Transfer::kClosed) return 0;
    if (got != Transfer::kDone) return 1;
    std::optional<DocumentParts> parts = PartsOfDocumentFrame(request.kind);
    if (!parts) return 1;
    TakeNotes();  // from before this document
    ReadResult result = read(request.payload, *parts);
    request.payload = std::string();  // the bytes go before the answer is sent
    if (const std::string said = TakeNotes(); !said.empty())
      if (WriteFrame(fd, FrameKind::kNotes, request.id, said) != Transfer::kDone) return 1;
    Transfer sent = result.ok() ? WriteFrame(fd, FrameKind::kText, request.id, result.text)
                                : WriteFrame(fd, FrameKind::kFailure, request.id, result.failure);
    if (sent != Transfer::kDone) return 1;
  }
}

}  // namespace quillomar
