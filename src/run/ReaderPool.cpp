// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/ReaderPool.h"

#include <unistd.h>

#include "readers/ReadLimits.h"
#include "run/DocumentFile.h"

namespace quillomar {

// Each family gets `program-<family>` only with kByFamily and when that file is executable,
// otherwise `program` itself. `starter_` is the last member, so its thread starts only after the
// queue and flags it uses exist.
ReaderPool::ReaderPool(std::string program, ReaderLimits limits, ReaderPrograms programs)
    : limits_(limits), starter_([this] { StartReaders(); }) {
  // A family whose program is missing (a test's reader) is read by `program`.
  for (ReaderFamily family : kReaderFamilies) {
    std::string own = program + "-" + std::string(FamilyName(family));
    const bool by_family =
        programs == ReaderPrograms::kByFamily && ::access(own.c_str(), X_OK) == 0;
    programs_[static_cast<std::size_t>(family)] = by_family ? std::move(own) : program;
  }
}

ReaderPool::~ReaderPool() {
  for (auto& idle : idle_) idle.clear();  // while the thread that started them lives
  {
    std::lock_guard lock(start_mutex_);
    ending_ = true;
  }
  start_wanted_.notify_one();
  starter_.join();
}

// Runs on `starter_`. It returns only once the queue is empty, so requests queued before `ending_`
// are still served. The lock is dropped while a process is spawned so other threads can queue
// meanwhile.
void ReaderPool::StartReaders() {
  std::unique_lock lock(start_mutex_);
  while (true) {
    start_wanted_.wait(lock, [this] { return ending_ || !starts_.empty(); });
    if (starts_.empty()) return;
    StartRequest start = std::move(starts_.front());
    starts_.pop_front();
    lock.unlock();
    Started started;
    started.first = ReaderProcess::Start(start.program, limits_, started.second);
    start.started.set_value(std::move(started));
    lock.lock();
  }
}

// Blocks the calling thread until the starter thread has tried to spawn `program`; `reason` is
// filled even when a process comes back.
std::unique_ptr<ReaderProcess> ReaderPool::Start(const std::string& program, std::string& reason) {
  std::future<Started> future;
  {
    std::lock_guard lock(start_mutex_);
    future = starts_.emplace_back(StartRequest{program, {}}).started.get_future();
  }
  start_wanted_.notify_one();
  Started started = future.get();
  reason = std::move(started.second);
  return std::move(started.first);
}

// The slot is the lowest family index that has the same program, so the loop always ends at or
// before `family` itself. For example, when every family uses `program`, all map to slot 0.
std::size_t ReaderPool::SlotOf(ReaderFamily family) const {
  const std::string& program = programs_[static_cast<std::size_t>(family)];
  std::size_t slot = 0;
  while (programs_[slot] != program) ++slot;
  return slot;
}

// Takes the most recently released reader first. Only when none is left does it start a new one,
// after `mutex_` is released.
std::unique_ptr<ReaderProcess> ReaderPool::Acquire(std::size_t slot, std::string& reason) {
  {
    std::lock_guard lock(mutex_);
    std::vector<std::unique_ptr<ReaderProcess>>& idle = idle_[slot];
    while (!idle.empty()) {
      std::unique_ptr<ReaderProcess> reader = std::move(idle.back());
      idle.pop_back();
      // One that spoke while idle would have its words taken as the next answer: it goes.
      if (!reader->SpokeOutOfTurn()) return reader;
    }
  }
  return Start(programs_[slot], reason);
}

void ReaderPool::Release(std::size_t slot, std::unique_ptr<ReaderProcess> reader) {
  // Ended already, or near its processor-time limit: the next read starts a new one.
  if (!reader->usable() || reader->worn()) return;
  std::lock_guard lock(mutex_);
  idle_[slot].push_back(std::move(reader));
}

ReadResult ReaderPool::ReadBytes(std::string_view bytes, DocumentParts parts,
                                 const ReadWatch& watch) {
  const std::size_t slot = SlotOf(FamilyOf(bytes));
  std::string reason;
  std::unique_ptr<ReaderProcess> reader = Acquire(slot, reason);
  // A reader that could not be started turns into the document's failure, with the start's reason.
  if (!reader) return ReadResult::Failure(reason);
  ReadResult result = reader->Read(bytes, parts, watch);
  Release(slot, std::move(reader));
  return result;
}

ReadResult ReaderPool::Read(const std::string& path, DocumentParts parts, const ReadWatch& watch) {
  std::string bytes;
  if (std::string reason = LoadDocumentFile(path, ReadLimits{}.max_file_bytes, bytes);
      !reason.empty())
    return ReadResult::Failure(std::move(reason));
  return ReadBytes(bytes, parts, watch);
}

bool ReaderPool::CanStart() {
  // A short fixed text: the read succeeds only if a reader was started and answered it.
  return ReadBytes("212-555-0147").ok();
}

}  // namespace quillomar
