// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the documents of a run on worker threads, ahead of the one thread that
// extracts and lists their numbers in list order. A worker may also find a document's
// numbers (the part of the finding that does not depend on the documents before it),
// so that the listing thread is left only the ordered de-duplication. At most `window`
// documents, and about `max_bytes` of their texts and numbers, are read and waiting at
// any time, so memory does not grow with the length of the list nor with the size of
// its documents.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "finder/NumberFinder.h"
#include "readers/ReadResult.h"
#include "run/ReadWatch.h"

namespace quillomar {

// A document as read, with the numbers a worker found in it ahead, if any; its text is
// then left empty.
struct AheadDocument : ReadResult {
  std::optional<std::vector<FoundNumber>> found;
};

// The numbers of `document` that `seen` does not hold yet, adding them: those a worker
// found ahead, or else those found now in its text (none in a document not read).
std::vector<FoundNumber> NewNumbers(const NumberFinder& finder, AheadDocument& document,
                                    SeenNumbers& seen);

class ReadAhead {
 public:
  // Reads a document; its watch stops it when the run ends, and hears of its pages.
  using Reader = std::function<ReadResult(const std::string& path, const ReadWatch& watch)>;

  // What the documents read and waiting may hold, texts and numbers: a worker reads on
  // while they hold less (and always reads the next document to be taken), so at most
  // this and the documents the workers are reading are held.
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{256} << 20;

  // Starts `threads` workers on `paths` (the list as it stood when the run began).
  // threads == 0 reads nothing ahead: every Take reads on the caller's thread. With a
  // `finder` whose work allows it, the workers also find the numbers of what they read
  // and keep those in place of its text, each number once.
  // A positive `document_time` is one document's time, reading and finding its numbers
  // ahead: a document whose finding goes past it is reported as taking too long, and its
  // numbers are not listed, as when its reading does. With it, the run's own thread also
  // finds ahead the numbers of a document it reads itself.
  ReadAhead(std::vector<std::string> paths, Reader reader, unsigned threads, std::size_t window = 0,
            const NumberFinder* finder = nullptr, std::size_t max_bytes = kDefaultMaxBytes,
            std::chrono::milliseconds document_time = std::chrono::milliseconds::zero());
  ~ReadAhead();  // stops the workers; waits for the documents being read right now
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The document of entry `index` whose path is now `path`, waiting at most `wait`.
  // Gives nothing when it is not read yet; the caller keeps its window alive and asks
  // again. When the entry's path changed since the run began it is read again here.
  // Entries must be taken in order, each once.
  std::optional<AheadDocument> TryTake(std::size_t index, const std::string& path,
                                       std::chrono::milliseconds wait);
  // Waits as long as it takes.
  AheadDocument Take(std::size_t index, const std::string& path);

  // How far through its pages the reading of entry `index` is, once its reader has told.
  std::optional<PagesRead> PagesOf(std::size_t index);

  static unsigned DefaultThreads();

 private:
  // reader_(path), with a failure that escapes it turned into the document's reason: the
  // run goes on whichever thread read it.
  ReadResult ReadGuarded(std::size_t index, const std::string& path);
  // Reads `path` and, with a finder that finds ahead, finds its numbers, each once.
  AheadDocument ReadAndFind(std::size_t index, const std::string& path);
  // Reads entry `index` at `path` on the calling thread; with a document time, finds
  // its numbers too.
  AheadDocument ReadNow(std::size_t index, const std::string& path);
  static std::size_t DefaultWindow(unsigned threads, const NumberFinder* finder);
  void Work();
  // Takes entry `index` out of done_, if it is there.
  std::optional<AheadDocument> TakeOut(std::size_t index);

  const std::vector<std::string> paths_;
  const Reader reader_;
  const std::size_t window_;
  const std::size_t max_bytes_;
  const NumberFinder* const finder_;
  const std::chrono::milliseconds document_time_;
  std::atomic<bool> cancel_ = false;  // set when the run ends: searches under way stop
  std::stop_source stop_;             // likewise, for the readings under way

  std::mutex mutex_;
  std::condition_variable ready_;     // a document was read
  std::condition_variable has_room_;  // the taker moved on, or stop
  std::size_t next_to_read_ = 0;      // first entry no worker has claimed
  std::size_t next_to_take_ = 0;      // first entry the taker has not taken
  std::map<std::size_t, AheadDocument> done_;
  std::size_t held_bytes_ = 0;              // of the documents in done_
  std::map<std::size_t, PagesRead> pages_;  // of the entries being read, as last told
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  // An entry whose path changed, read again on a thread of its own (the last member:
  // destroyed first, it waits for that reading, which the destructor has stopped).
  std::future<AheadDocument> reread_;
  std::size_t reread_index_ = 0;
};

}  // namespace quillomar
