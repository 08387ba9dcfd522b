// SPDX-License-Identifier: GPL-3.0-or-later
// Reads documents in reader processes, never in the process that holds the list and the
// results. A reader is started for each concurrent read (one per read-ahead slot) of a
// family of formats (ReaderFamily.h), kept for the family's next document, and replaced
// when it dies or has used much of its processor time. `program` reads every family;
// each family also has a program of its own beside it (quillomar-reader-pdf...), which
// loads and prepares only that family's libraries. Every reader is started
// from one thread of the pool's own, which lasts as long as the pool: a reader dies with the thread
// that started it (EndWithTheRun), never with a read-ahead thread. Plugs into ReadAhead as its
// Reader.
#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "readers/ReadResult.h"
#include "readers/ReaderFamily.h"
#include "run/ReaderProcess.h"

namespace quillomar {

// Which programs read: a family's own starts in a fraction of the time, which is what a
// run of one document pays; in a run of many, one reader of every family per read-ahead
// slot is started once and serves them all, with one heap, for less work in all.
enum class ReaderPrograms { kEveryFormat, kByFamily };

class ReaderPool {
 public:
  ReaderPool(std::string program, ReaderLimits limits,
             ReaderPrograms programs = ReaderPrograms::kEveryFormat);
  ~ReaderPool();
  ReaderPool(const ReaderPool&) = delete;
  ReaderPool& operator=(const ReaderPool&) = delete;

  // The `parts` of the document at `path`: loaded here (without blocking, bounded), read
  // by a reader. Safe to call from several threads at once.
  // The `watch` hears of pages done and can stop the read (ReaderProcess::Read).
  ReadResult Read(const std::string& path, DocumentParts parts = DocumentParts::kMain,
                  const ReadWatch& watch = {});
  // A document already in memory (standard input).
  ReadResult ReadBytes(std::string_view bytes, DocumentParts parts = DocumentParts::kMain,
                       const ReadWatch& watch = {});

  // Whether a reader process can be started and answers (the window's start-up check).
  bool CanStart();

 private:
  // Families that share a program share their idle readers: a slot per program.
  std::size_t SlotOf(ReaderFamily family) const;
  std::unique_ptr<ReaderProcess> Acquire(std::size_t slot, std::string& reason);
  void Release(std::size_t slot, std::unique_ptr<ReaderProcess> reader);

  // Starts a reader of `program` on the starting thread.
  std::unique_ptr<ReaderProcess> Start(const std::string& program, std::string& reason);
  void StartReaders();

  std::array<std::string, kReaderFamilies.size()> programs_;  // by family
  const ReaderLimits limits_;
  std::mutex mutex_;
  std::array<std::vector<std::unique_ptr<ReaderProcess>>, kReaderFamilies.size()> idle_;

  using Started = std::pair<std::unique_ptr<ReaderProcess>, std::string>;
  struct StartRequest {
    std::string program;
    std::promise<Started> started;
  };
  std::mutex start_mutex_;
  std::condition_variable start_wanted_;
  std::deque<StartRequest> starts_;
  bool ending_ = false;
  std::thread starter_;
};

}  // namespace quillomar
