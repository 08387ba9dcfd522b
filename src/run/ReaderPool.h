// SPDX-License-Identifier: GPL-3.0-or-later
// Reads documents in reader processes, never in the process that holds the list and the
// results. A reader is started for each concurrent read (one per read-ahead slot), kept
// for the next document, and replaced when it dies or has used much of its processor
// time. Every reader is started from one thread of the pool's own, which lasts as long
// as the pool: a reader dies with the thread that started it (EndWithTheRun), never
// with a read-ahead thread. Plugs into ReadAhead as its Reader.
#pragma once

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
#include "run/ReaderProcess.h"

namespace quillomar {

class ReaderPool {
 public:
  ReaderPool(std::string program, ReaderLimits limits);
  ~ReaderPool();
  ReaderPool(const ReaderPool&) = delete;
  ReaderPool& operator=(const ReaderPool&) = delete;

  // The `parts` of the document at `path`: loaded here (without blocking, bounded), read
  // by a reader. Safe to call from several threads at once.
  ReadResult Read(const std::string& path, DocumentParts parts = DocumentParts::kMain);
  // A document already in memory (standard input).
  ReadResult ReadBytes(std::string_view bytes, DocumentParts parts = DocumentParts::kMain);

  // Whether a reader process can be started and answers (the window's start-up check).
  bool CanStart();

 private:
  std::unique_ptr<ReaderProcess> Acquire(std::string& reason);
  void Release(std::unique_ptr<ReaderProcess> reader);

  // Starts a reader on the starting thread.
  std::unique_ptr<ReaderProcess> Start(std::string& reason);
  void StartReaders();

  const std::string program_;
  const ReaderLimits limits_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<ReaderProcess>> idle_;

  using Started = std::pair<std::unique_ptr<ReaderProcess>, std::string>;
  std::mutex start_mutex_;
  std::condition_variable start_wanted_;
  std::deque<std::promise<Started>> starts_;
  bool ending_ = false;
  std::thread starter_;
};

}  // namespace quillomar
