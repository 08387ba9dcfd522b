// SPDX-License-Identifier: GPL-3.0-or-later
// What a run asks of a document being read, and hears of it: a stop once the user no
// longer wants it, and how far through its pages a long recognition is.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>

namespace quillomar {

struct PagesRead {
  std::size_t done = 0;  // pages done: page `done` is the last
  std::size_t pages = 0;
  std::chrono::milliseconds elapsed{0};  // since the document went to its reader

  bool operator==(const PagesRead&) const = default;
};

struct ReadWatch {
  // A stop ends the reading at once: its reader process is stopped and the document
  // given up.
  std::stop_token stop;
  // Told on the reading thread of each page done.
  std::function<void(const PagesRead&)> pages;
};

// "12 of 40 pages, about 2 min left": the pages still to do at the pace of those done.
std::string PagesReadText(const PagesRead& read);

}  // namespace quillomar
