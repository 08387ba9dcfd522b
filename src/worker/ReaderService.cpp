// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/ReaderService.h"

#include <cstdint>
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

// The request being read, for the page frames sent while it is.
class PagesOfTheRequest : public PageWatch {
 public:
  void Begin(int fd, std::uint64_t id) {
    fd_ = fd;
    id_ = id;
  }
  void PageDone(std::size_t page, std::size_t pages) override {
    // A frame that cannot be sent is no matter here: the answer will not be either.
    if (fd_ >= 0) WriteFrame(fd_, FrameKind::kPages, id_, PageCountPayload({page, pages}));
  }

 private:
  int fd_ = -1;
  std::uint64_t id_ = 0;
};

PagesOfTheRequest pages_of_the_request;

}  // namespace

PageWatch& PagesForTheRun() {
  return pages_of_the_request;
}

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
    pages_of_the_request.Begin(fd, request.id);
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
