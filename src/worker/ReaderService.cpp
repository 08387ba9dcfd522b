// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/ReaderService.h"

#include <limits>

#include "worker/WorkerProtocol.h"

namespace quillomar {

int ServeReadRequests(int fd, const std::function<ReadResult(std::string_view bytes)>& read) {
  Frame request;
  while (true) {
    Transfer got = ReadFrame(fd, request, std::numeric_limits<std::size_t>::max());
    if (got == Transfer::kClosed) return 0;
    if (got != Transfer::kDone || request.kind != FrameKind::kDocument) return 1;
    ReadResult result = read(request.payload);
    request.payload = std::string();  // the bytes go before the answer is sent
    Transfer sent = result.ok() ? WriteFrame(fd, FrameKind::kText, result.text)
                                : WriteFrame(fd, FrameKind::kFailure, result.failure);
    if (sent != Transfer::kDone) return 1;
  }
}

}  // namespace quillomar
