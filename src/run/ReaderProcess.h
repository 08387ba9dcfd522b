// SPDX-License-Identifier: GPL-3.0-or-later
// One quillomar-reader process and the socket to it: a document's bytes go out, its text
// or reason comes back within a time budget. A reader that dies, is stopped for taking
// too long, or answers out of turn gives the document a one-line reason and is not used
// again.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "readers/DocumentParts.h"
#include "readers/ReadResult.h"
#include "run/ReadWatch.h"

namespace quillomar {

struct Frame;
enum class Transfer;

struct ReaderLimits {
  std::size_t max_memory = std::size_t{1} << 30;  // address space of one reader process
  // One document, from sending to answer (and, in the run, finding its numbers too). The
  // slowest real document of the test corpora takes 3 s on a loaded machine; a document
  // that needs more than 30 s is rare, and a folder's user waits no longer on one.
  std::chrono::seconds timeout{30};
  // Scanned pages and pictures are recognised in these languages ("eng+deu"); empty: not
  // at all, and the reader never loads Tesseract.
  std::string ocr_languages;
};

// A reader's processor time is limited twice: before each document the soft limit is
// set to the time used so far plus a little more than the timeout (SIGXCPU ends the
// reader), and the hard limit, which the reader cannot raise, bounds its whole life to
// kDocumentsOfCpu such documents; a reader near it is replaced.
inline constexpr long kDocumentsOfCpu = 8;

class ReaderProcess {
 public:
  // Starts `program`; nothing when it cannot be started (`reason` says why).
  static std::unique_ptr<ReaderProcess> Start(const std::string& program,
                                              const ReaderLimits& limits, std::string& reason);
  ~ReaderProcess();  // kills the reader and waits for it
  ReaderProcess(const ReaderProcess&) = delete;
  ReaderProcess& operator=(const ReaderProcess&) = delete;

  // The reader's answer for `bytes`, of the document's `parts`. After a failure of the
  // process itself (crash, memory, time, an answer out of turn) the result carries the
  // reason and usable() turns false. Each request has an id of its own: an answer under
  // another id, or more than one answer, is out of turn. The `watch` hears of the pages
  // done as the reader tells them; its stop kills the reader at once.
  ReadResult Read(std::string_view bytes, DocumentParts parts = DocumentParts::kMain,
                  const ReadWatch& watch = {});
  bool usable() const { return usable_; }
  // Whether the reader has used so much processor time that its next document could
  // reach the hard limit: it should be replaced.
  bool worn() const;
  // Whether the reader has sent something that no request asked for (it is then not to
  // be used again).
  bool SpokeOutOfTurn() const;

 private:
  ReaderProcess(pid_t pid, int fd, const ReaderLimits& limits)
      : pid_(pid), fd_(fd), limits_(limits) {}
  // Reads frames until the answer to request `id`: what the reader said on the way goes
  // to `notes`, and the pages it tells of to the watch. The frame that is no note or
  // page count of this request is left in `answer`.
  Transfer AwaitAnswer(std::uint64_t id, std::size_t most,
                       std::chrono::steady_clock::time_point deadline, const ReadWatch& watch,
                       Frame& answer, std::string& notes);
  // The largest answer a document of `document_bytes` can have.
  std::size_t LargestAnswer(std::size_t document_bytes) const;
  // Stops the process (killing it when `kill` is set) and says why it stopped.
  std::string Stop(bool kill);
  // Processor time the reader has used, in whole seconds rounded up; 0 when unknown.
  long CpuSecondsUsed() const;
  // Processor time a document may use: a little above the wall-time timeout, so that
  // the timeout normally comes first, and the limit holds while the run cannot act
  // (stopped, or busy).
  long DocumentCpuSeconds() const;

  pid_t pid_;
  int fd_;
  ReaderLimits limits_;
  std::uint64_t last_request_ = 0;  // the id of the last request sent
  bool usable_ = true;
};

// "1 GiB", "512 MiB"
std::string MemoryText(std::size_t bytes);

// What a reader said about a document (lines ended by LF), as lines the run can print:
// blank lines left out, control characters shown as '?', each line and their number
// bounded (a last line says how many more there were).
std::vector<std::string> NoteLines(std::string_view notes);

}  // namespace quillomar
