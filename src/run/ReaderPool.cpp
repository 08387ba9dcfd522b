// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/ReaderPool.h"

#include "readers/ReadLimits.h"
#include "run/DocumentFile.h"

namespace quillomar {

ReaderPool::ReaderPool(std::string program, ReaderLimits limits)
    : program_(std::move(program)), limits_(limits), starter_([this] { StartReaders(); }) {}

ReaderPool::~ReaderPool() {
  idle_.clear();  // while the thread that started them lives
  {
    std::lock_guard lock(start_mutex_);
    ending_ = true;
  }
  start_wanted_.notify_one();
  starter_.join();
}

void ReaderPool::StartReaders() {
  std::unique_lock lock(start_mutex_);
  while (true) {
    start_wanted_.wait(lock, [this] { return ending_ || !starts_.empty(); });
    if (starts_.empty()) return;
    std::promise<Started> start = std::move(starts_.front());
    starts_.pop_front();
    lock.unlock();
    Started started;
    started.first = ReaderProcess::Start(program_, limits_, started.second);
    start.set_value(std::move(started));
    lock.lock();
  }
}

std::unique_ptr<ReaderProcess> ReaderPool::Start(std::string& reason) {
  std::future<Started> future;
  {
    std::lock_guard lock(start_mutex_);
    future = starts_.emplace_back().get_future();
  }
  start_wanted_.notify_one();
  Started started = future.get();
  reason = std::move(started.second);
  return std::move(started.first);
}

std::unique_ptr<ReaderProcess> ReaderPool::Acquire(std::string& reason) {
  {
    std::lock_guard lock(mutex_);
    while (!idle_.empty()) {
      std::unique_ptr<ReaderProcess> reader = std::move(idle_.back());
      idle_.pop_back();
      // One that spoke while idle would have its words taken as the next answer: it goes.
      if (!reader->SpokeOutOfTurn()) return reader;
    }
  }
  return Start(reason);
}

void ReaderPool::Release(std::unique_ptr<ReaderProcess> reader) {
  // Ended already, or near its processor-time limit: the next read starts a new one.
  if (!reader->usable() || reader->worn()) return;
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(reader));
}

ReadResult ReaderPool::ReadBytes(std::string_view bytes, DocumentParts parts) {
  std::string reason;
  std::unique_ptr<ReaderProcess> reader = Acquire(reason);
  if (!reader) return ReadResult::Failure(reason);
  ReadResult result = reader->Read(bytes, parts);
  Release(std::move(reader));
  return result;
}

ReadResult ReaderPool::Read(const std::string& path, DocumentParts parts) {
  std::string bytes;
  if (std::string reason = LoadDocumentFile(path, ReadLimits{}.max_file_bytes, bytes);
      !reason.empty())
    return ReadResult::Failure(std::move(reason));
  return ReadBytes(bytes, parts);
}

bool ReaderPool::CanStart() {
  return ReadBytes("212-555-0147").ok();
}

}  // namespace quillomar
