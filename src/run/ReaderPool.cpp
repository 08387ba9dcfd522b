// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/ReaderPool.h"

#include "readers/ReadLimits.h"
#include "run/DocumentFile.h"

namespace quillomar {

ReaderPool::ReaderPool(std::string program, ReaderLimits limits)
    : program_(std::move(program)), limits_(limits) {}

ReaderPool::~ReaderPool() = default;

std::unique_ptr<ReaderProcess> ReaderPool::Acquire(std::string& reason) {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<ReaderProcess> reader = std::move(idle_.back());
      idle_.pop_back();
      return reader;
    }
  }
  return ReaderProcess::Start(program_, limits_, reason);
}

void ReaderPool::Release(std::unique_ptr<ReaderProcess> reader) {
  if (!reader->usable()) return;  // ended already; the next read starts a new one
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
