// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/WorkerProtocol.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace quillomar {
namespace {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// Seventeen bytes: byte 0 is the kind, bytes 1 to 8 the id and bytes 9 to 16 the payload length,
// both little-endian.
constexpr std::size_t kHeaderBytes = 1 + 8 + 8;  // kind, id, payload length
// The first payload piece is 64 KiB; after that, each piece is as large as what has already
// arrived.
constexpr std::size_t kFirstPiece = std::size_t{64} << 10;

// Waits until `fd` is ready for `events`; false when the deadline passed or a stop was
// requested.
bool WaitReady(int fd, short events, const Deadline& deadline, const std::stop_token& stop,
               Transfer& failure) {
  // With neither a deadline nor a stoppable token there is nothing to watch, so the caller's read
  // or send blocks by itself.
  if (!deadline && !stop.stop_possible()) return true;
  while (true) {
    if (stop.stop_requested()) {
      failure = Transfer::kStopped;
      return false;
    }
    // Without a deadline, the wait is about 2^30 ms, effectively endless; with a stoppable token
    // it is cut to kStopLatency below.
    auto left = deadline ? std::chrono::duration_cast<std::chrono::milliseconds>(
                               *deadline - std::chrono::steady_clock::now())
                         : std::chrono::milliseconds(1 << 30);
    if (left.count() <= 0) {
      failure = Transfer::kTimedOut;
      return false;
    }
    // A stop is then noticed within 50 ms, at the next pass of the loop.
    if (stop.stop_possible()) left = std::min(left, kStopLatency);
    pollfd watched{fd, events, 0};
    // A timeout (0) or EINTR goes round the loop again, so the deadline and the stop are checked
    // again before the next poll.
    int ready = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) {
      failure = Transfer::kError;
      return false;
    }
  }
}

Transfer WriteAll(int fd, const char* data, std::size_t size, const Deadline& deadline) {
  while (size > 0) {
    Transfer failure = Transfer::kError;
    // Writes watch only a deadline, never a stop token.
    if (!WaitReady(fd, POLLOUT, deadline, {}, failure)) return failure;
    // MSG_NOSIGNAL: a reader that died must not take the run down with SIGPIPE.
    ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
    // ENOTSOCK means the descriptor is a pipe or file, not a socket, so plain write carries the
    // same bytes.
    if (sent < 0 && errno == ENOTSOCK) sent = ::write(fd, data, size);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (sent < 0)
      return errno == EPIPE || errno == ECONNRESET ? Transfer::kClosed : Transfer::kError;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return Transfer::kDone;
}

Transfer ReadAll(int fd, char* data, std::size_t size, const Deadline& deadline,
                 const std::stop_token& stop) {
  while (size > 0) {
    Transfer failure = Transfer::kError;
    if (!WaitReady(fd, POLLIN, deadline, stop, failure)) return failure;
    ssize_t got = ::read(fd, data, size);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) return errno == ECONNRESET ? Transfer::kClosed : Transfer::kError;
    // End of file, even partway through a frame, counts as the peer having closed.
    if (got == 0) return Transfer::kClosed;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return Transfer::kDone;
}

}  // namespace

FrameKind DocumentFrameKind(DocumentParts parts) {
  // Every value other than kAll is sent as a main-text document.
  return parts == DocumentParts::kAll ? FrameKind::kAllPartsDocument : FrameKind::kDocument;
}

std::optional<DocumentParts> PartsOfDocumentFrame(FrameKind kind) {
  if (kind == FrameKind::kDocument) return DocumentParts::kMain;
  if (kind == FrameKind::kAllPartsDocument) return DocumentParts::kAll;
  return std::nullopt;
}

std::string PageCountPayload(PageCount count) {
  return std::to_string(count.page) + ' ' + std::to_string(count.pages);
}

std::optional<PageCount> ParsePageCount(std::string_view payload) {
  PageCount count;
  const char* end = payload.data() + payload.size();
  // from_chars takes no leading space or sign. For "12 40", page is 12 and parsing stops at the
  // space; pages is 40 and must reach the end exactly. "0 5" and "41 40" are refused by the range
  // check below.
  auto [after_page, page_error] = std::from_chars(payload.data(), end, count.page);
  if (page_error != std::errc() || after_page == end || *after_page != ' ') return std::nullopt;
  auto [after_pages, pages_error] = std::from_chars(after_page + 1, end, count.pages);
  if (pages_error != std::errc() || after_pages != end) return std::nullopt;
  if (count.page == 0 || count.page > count.pages) return std::nullopt;
  return count;
}

Transfer WriteFrame(int fd, FrameKind kind, std::uint64_t id, std::string_view payload,
                    Deadline deadline) {
  char header[kHeaderBytes];
  header[0] = static_cast<char>(kind);
  const std::uint64_t size = payload.size();
  for (int i = 0; i < 8; ++i) {
    // For id 0x0102, header[1] is 0x02 and header[2] is 0x01; the length is laid out the same way.
    header[1 + i] = static_cast<char>((id >> (8 * i)) & 0xFF);
    header[9 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  }
  // A failure while writing the payload leaves the header already on the socket.
  Transfer result = WriteAll(fd, header, sizeof header, deadline);
  if (result != Transfer::kDone) return result;
  return WriteAll(fd, payload.data(), payload.size(), deadline);
}

Transfer ReadFrame(int fd, Frame& frame, std::size_t max_payload, Deadline deadline,
                   const std::stop_token& stop) {
  unsigned char header[kHeaderBytes];
  Transfer result = ReadAll(fd, reinterpret_cast<char*>(header), sizeof header, deadline, stop);
  if (result != Transfer::kDone) return result;
  std::uint64_t id = 0, size = 0;
  for (int i = 0; i < 8; ++i) {
    id |= std::uint64_t{header[1 + i]} << (8 * i);
    size |= std::uint64_t{header[9 + i]} << (8 * i);
  }
  // The claimed size is checked before anything is allocated for it.
  if (size > max_payload) return Transfer::kTooLarge;
  // Any byte becomes the kind; the caller decides whether it is one it handles, as
  // PartsOfDocumentFrame does.
  frame.kind = static_cast<FrameKind>(header[0]);
  frame.id = id;
  // The payload grows with what arrives, doubling at most: a header that claims more
  // than is sent costs no more than twice what was sent.
  frame.payload.clear();
  for (std::size_t left = static_cast<std::size_t>(size); left > 0;) {
    const std::size_t at = frame.payload.size();
    // For a claimed 300 KiB, the pieces are 64, 64, 128 and then the 44 KiB that are left.
    const std::size_t piece = std::min(left, std::max(kFirstPiece, at));
    frame.payload.resize(at + piece);
    // On failure, the payload keeps the bytes received so far plus the zeroed rest of the current
    // piece.
    result = ReadAll(fd, frame.payload.data() + at, piece, deadline, stop);
    if (result != Transfer::kDone) return result;
    left -= piece;
  }
  return Transfer::kDone;
}

}  // namespace quillomar
