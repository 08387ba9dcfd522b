// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/ReaderService.h"

#include <limits>
#include <optional>

#include "worker/WorkerProtocol.h"

namespace quillomar {

int ServeReadRequests(int fd, const DocumentRead& read) {
  Frame request;
  while (true) {
    Transfer got = ReadFrame(fd, request, std::numeric_limits<std::size_t>::max());
    if (got == Transfer::kClosed) return 0;
    if (got != Transfer::kDone) return 1;
    std::optional<DocumentParts> parts = PartsOfDocumentFrame(request.kind);
    if (!parts) return 1;
    ReadResult result = read(request.payload, *parts);
    request.payload = std::string();  // the bytes go before the answer is sent
    Transfer sent = result.ok() ? WriteFrame(fd, FrameKind::kText, request.id, result.text)
                                : WriteFrame(fd, FrameKind::kFailure, request.id, result.failure);
    if (sent != Transfer::kDone) return 1;
  }
}

}  // namespace quillomar
