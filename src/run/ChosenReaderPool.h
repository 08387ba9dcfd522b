// SPDX-License-Identifier: GPL-3.0-or-later
// The window's reader processes: without recognition, or with it in the languages chosen
// for the run. Each choice has a pool of its own, started when it is first read with, so
// a run that does not read scanned pages never loads Tesseract.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "run/ReaderPool.h"

namespace quillomar {

class ChosenReaderPool {
 public:
  ChosenReaderPool(std::string program, ReaderLimits limits);

  // Reads from now on recognise scanned pages in `ocr_languages` ("eng+deu"), or (empty)
  // do not read them. Returns the time one document then has, reading and finding.
  std::chrono::seconds Choose(const std::string& ocr_languages);
  ReadResult Read(const std::string& path, DocumentParts parts, const ReadWatch& watch = {});
  bool CanStart();

 private:
  ReaderPool& Chosen();

  const std::string program_;
  const ReaderLimits limits_;
  std::mutex mutex_;
  std::string chosen_;
  std::map<std::string, std::unique_ptr<ReaderPool>> pools_;
};

}  // namespace quillomar
