// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/ChosenReaderPool.h"

#include <algorithm>

#include "run/OcrLanguages.h"

namespace quillomar {

ChosenReaderPool::ChosenReaderPool(std::string program, ReaderLimits limits)
    : program_(std::move(program)), limits_(std::move(limits)) {}

// Only the key changes here; no pool is built until Chosen is next called, so choosing a language
// never starts a process by itself. The returned time follows DocumentTime: a configured 60 s with
// "eng+deu" gives 1800 s, while an empty choice keeps 60 s.
std::chrono::seconds ChosenReaderPool::Choose(const std::string& ocr_languages) {
  std::lock_guard lock(mutex_);
  chosen_ = ocr_languages;
  return DocumentTime(limits_.timeout, chosen_);
}

ReaderPool& ChosenReaderPool::Chosen() {
  std::lock_guard lock(mutex_);
  // operator[] inserts an empty pointer for a key not seen before, so each distinct language
  // string gets one pool that is kept for this object's life and reused when that choice comes
  // back.
  std::unique_ptr<ReaderPool>& pool = pools_[chosen_];
  if (!pool) {
    ReaderLimits limits = limits_;
    limits.ocr_languages = chosen_;
    limits.timeout = DocumentTime(limits_.timeout, chosen_);
    pool = std::make_unique<ReaderPool>(program_, limits);
  }
  return *pool;
}

ReadResult ChosenReaderPool::Read(const std::string& path, DocumentParts parts,
                                  const ReadWatch& watch) {
  return Chosen().Read(path, parts, watch);
}

bool ChosenReaderPool::CanStart() {
  return Chosen().CanStart();
}

}  // namespace quillomar
