// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/ReadAhead.h"

#include <algorithm>
#include <new>

#include "run/TookTooLong.h"

namespace quillomar {

std::vector<FoundNumber> NewNumbers(const NumberFinder& finder, AheadDocument& document,
                                    SeenNumbers& seen) {
  if (document.found) return finder.KeepUnseen(std::move(*document.found), seen);
  return finder.FindNumbers(document.ok() ? std::string_view(document.text) : std::string_view(),
                            seen);
}

namespace {

// The bytes a document read ahead holds, about.
std::size_t HeldBytes(const AheadDocument& document) {
  std::size_t bytes = sizeof document + document.text.size() + document.failure.size();
  for (const std::string& note : document.notes) bytes += sizeof note + note.size();
  if (document.found)
    for (const FoundNumber& number : *document.found) {
      bytes += sizeof number + number.written.size();
      for (const std::string& column : number.columns) bytes += sizeof column + column.size();
    }
  return bytes;
}

}  // namespace

unsigned ReadAhead::DefaultThreads() {
  return std::max(1u, std::thread::hardware_concurrency());
}

// A document whose numbers were found ahead is kept as its numbers alone, so the workers
// may run further ahead: one long document then holds up one worker, not all of them.
std::size_t ReadAhead::DefaultWindow(unsigned threads, const NumberFinder* finder) {
  const std::size_t per_thread = finder && finder->FindsAhead() ? 32 : 2;
  return per_thread * std::size_t{std::max(threads, 1u)} + 2;
}

ReadAhead::ReadAhead(std::vector<std::string> paths, Reader reader, unsigned threads,
                     std::size_t window, const NumberFinder* finder, std::size_t max_bytes,
                     std::chrono::milliseconds document_time)
    : paths_(std::move(paths)),
      reader_(std::move(reader)),
      window_(window != 0 ? window : DefaultWindow(threads, finder)),
      max_bytes_(max_bytes),
      finder_(finder),
      document_time_(document_time) {
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, paths_.size()));
  for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  cancel_ = true;        // a number search under way stops at its next candidate
  stop_.request_stop();  // and a reading under way at once
  has_room_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

ReadResult ReadAhead::ReadGuarded(std::size_t index, const std::string& path) {
  ReadWatch watch{stop_.get_token(), [this, index](const PagesRead& read) {
                    std::lock_guard lock(mutex_);
                    pages_[index] = read;
                  }};
  struct Forget {  // the entry's pages, once read
    ReadAhead& ahead;
    std::size_t index;
    ~Forget() {
      std::lock_guard lock(ahead.mutex_);
      ahead.pages_.erase(index);
    }
  } forget{*this, index};
  try {
    return reader_(path, watch);
  } catch (const std::bad_alloc&) {
    return ReadResult::Failure("not enough memory to read the document");
  } catch (const std::exception& e) {
    return ReadResult::Failure(e.what());
  }
}

AheadDocument ReadAhead::ReadAndFind(std::size_t index, const std::string& path) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  AheadDocument result;
  static_cast<ReadResult&>(result) = ReadGuarded(index, path);
  if (!finder_ || !result.ok()) return result;
  const bool timed = document_time_ > std::chrono::milliseconds::zero();
  const Clock::time_point deadline = timed ? started + document_time_ : Clock::time_point::max();
  result.found = finder_->FindAhead(result.text, cancel_, deadline);
  if (!result.found && timed && Clock::now() >= deadline && !cancel_) {
    std::string().swap(result.text);
    result.failure = TookTooLong(document_time_) + ", finding its numbers";
    return result;
  }
  if (result.found) {
    std::string().swap(result.text);  // the numbers are all it needs
    // A number the document repeats is listed once at most: only its first is kept.
    SeenNumbers in_this_document;
    result.found = finder_->KeepUnseen(std::move(*result.found), in_this_document);
  }
  return result;
}

void ReadAhead::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    has_room_.wait(lock, [this] {
      return stopping_ || next_to_read_ >= paths_.size() || next_to_read_ <= next_to_take_ ||
             (next_to_read_ < next_to_take_ + window_ && held_bytes_ < max_bytes_);
    });
    if (stopping_ || next_to_read_ >= paths_.size()) return;
    const std::size_t index = next_to_read_++;
    lock.unlock();
    AheadDocument result = ReadAndFind(index, paths_[index]);
    const std::size_t bytes = HeldBytes(result);
    lock.lock();
    // An entry the taker has passed (its path changed and it was read again) is dropped.
    if (index >= next_to_take_ && done_.emplace(index, std::move(result)).second)
      held_bytes_ += bytes;
    ready_.notify_all();
  }
}

AheadDocument ReadAhead::ReadNow(std::size_t index, const std::string& path) {
  if (finder_ && finder_->FindsAhead() && document_time_ > std::chrono::milliseconds::zero())
    return ReadAndFind(index, path);
  return AheadDocument{ReadGuarded(index, path), std::nullopt};
}

std::optional<AheadDocument> ReadAhead::TryTake(std::size_t index, const std::string& path,
                                                std::chrono::milliseconds wait) {
  const bool read_ahead = !workers_.empty() && index < paths_.size() && paths_[index] == path;
  if (!read_ahead) {
    // Nothing read ahead for it (no workers, or the entry changed): read it here, and
    // drop the stale copy a worker may have made.
    {
      std::lock_guard lock(mutex_);
      TakeOut(index);
      next_to_take_ = std::max(next_to_take_, index + 1);
    }
    has_room_.notify_all();
    if (workers_.empty()) return ReadNow(index, path);
    // A run that reads ahead keeps its thread free to wait in slices (a window's events
    // flow meanwhile, and Stop works, however long the document takes): the entry is read
    // again on a thread of its own.
    if (!reread_.valid() || reread_index_ != index) {
      reread_ =
          std::async(std::launch::async, [this, index, path] { return ReadNow(index, path); });
      reread_index_ = index;
    }
    if (reread_.wait_for(wait) != std::future_status::ready) return std::nullopt;
    return reread_.get();
  }
  std::unique_lock lock(mutex_);
  if (!ready_.wait_for(lock, wait, [&] { return done_.count(index) != 0; })) return std::nullopt;
  std::optional<AheadDocument> result = TakeOut(index);
  next_to_take_ = std::max(next_to_take_, index + 1);
  lock.unlock();
  has_room_.notify_all();
  return result;
}

std::optional<AheadDocument> ReadAhead::TakeOut(std::size_t index) {
  auto entry = done_.find(index);
  if (entry == done_.end()) return std::nullopt;
  held_bytes_ -= HeldBytes(entry->second);
  AheadDocument document = std::move(entry->second);
  done_.erase(entry);
  return document;
}

std::optional<PagesRead> ReadAhead::PagesOf(std::size_t index) {
  std::lock_guard lock(mutex_);
  if (auto found = pages_.find(index); found != pages_.end()) return found->second;
  return std::nullopt;
}

AheadDocument ReadAhead::Take(std::size_t index, const std::string& path) {
  while (true) {
    if (auto result = TryTake(index, path, std::chrono::hours(1))) return std::move(*result);
  }
}

}  // namespace quillomar
