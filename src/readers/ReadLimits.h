// SPDX-License-Identifier: GPL-3.0-or-later
// Bounds on what one untrusted document may cost, and which of its parts are read.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "readers/DocumentParts.h"

namespace quillomar {

class OcrEngine;
class PageWatch;

struct ReadLimits {
  std::size_t max_file_bytes = std::size_t{1} << 30;    // the document file itself
  std::size_t max_part_bytes = std::size_t{256} << 20;  // one inflated package part
  std::size_t max_compression_ratio = 200;              // beyond this a part is a zip bomb
  std::size_t max_nesting_depth = 256;                  // XML elements, RTF groups, fields
  // The text read from one document: spaces repeated by count and other expansions may
  // not grow a small document's text without bound.
  std::size_t max_text_bytes = std::size_t{512} << 20;

  // Web pages: the HTML before it is parsed, the parser's work on deep nesting
  // (EstimatedNestingWork) and the memory its tree takes. PDF documents: pages.
  std::size_t max_web_page_bytes = std::size_t{32} << 20;
  std::size_t max_web_page_nesting_work = 50'000'000;
  std::size_t max_web_page_tree_bytes = std::size_t{384} << 20;
  std::size_t max_pdf_pages = 20000;
  // What one PDF page may cost to draw: forms drawn, and saved graphics states and
  // characters. Real pages stay far below (the PDFs of the shared
  // corpus: 18 forms and 8,317 states and characters at most); forms nested to multiply
  // reach billions.
  std::size_t max_pdf_page_forms = 20'000;
  std::size_t max_pdf_page_operations = 5'000'000;

  // Scanned pages and pictures are read only with an engine (the user's choice). A page
  // is refused by its dimensions before it is decoded: 40 million pixels hold an A4 page
  // at 600 dpi and cost some 160 MB decoded, well inside a reader's memory. A page that
  // Tesseract has not read in `ocr_page_time` is skipped and named; at 300 dpi a
  // page takes a few seconds on one core.
  OcrEngine* ocr = nullptr;
  std::size_t max_picture_pixels = 40'000'000;
  std::size_t max_picture_side = 30'000;
  std::size_t max_picture_pages = 1000;
  std::chrono::milliseconds ocr_page_time{30'000};
  // Told of each page recognised, when someone waits to hear it.
  PageWatch* page_watch = nullptr;

  DocumentParts parts = DocumentParts::kMain;
};

// The text budget of a document of `file_bytes`: 64 times the file, at least 1 MiB and
// at most 512 MiB. Real documents' text is smaller than the file that holds it.
inline std::size_t TextBudgetFor(std::size_t file_bytes) {
  constexpr std::size_t kFloor = std::size_t{1} << 20, kCeiling = std::size_t{512} << 20;
  if (file_bytes > kCeiling / 64) return kCeiling;
  return file_bytes * 64 < kFloor ? kFloor : file_bytes * 64;
}

inline std::string TextTooLargeReason(const ReadLimits& limits) {
  return "damaged document: text over " + std::to_string(limits.max_text_bytes >> 20) +
         " MB, far more than its file holds";
}

}  // namespace quillomar
