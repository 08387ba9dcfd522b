// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/ChosenReaderPool.h"

#include <algorithm>

#include "run/OcrLanguages.h"

namespace quillomar {

ChosenReaderPool::ChosenReaderPool(std::string program, ReaderLimits limits)
    : program_(std::move(program)), limits_(std::move(limits)) {}

void ChosenReaderPool::Choose(const std::string& ocr_languages) {
  std::lock_guard lock(mutex_);
  chosen_ = ocr_languages;
}

ReaderPool& ChosenReaderPool::Chosen() {
  std::lock_guard lock(mutex_);
  std::unique_ptr<ReaderPool>& pool = pools_[chosen_];
  if (!pool) {
    ReaderLimits limits = limits_;
    limits.ocr_languages = chosen_;
    // A scanned document takes seconds a page.
    if (!chosen_.empty())
      limits.timeout = std::max(limits.timeout, std::chrono::seconds(kOcrDocumentSeconds));
    pool = std::make_unique<ReaderPool>(program_, limits);
  }
  return *pool;
}

ReadResult ChosenReaderPool::Read(const std::string& path, DocumentParts parts) {
  return Chosen().Read(path, parts);
}

bool ChosenReaderPool::CanStart() {
  return Chosen().CanStart();
}

}  // namespace quillomar
