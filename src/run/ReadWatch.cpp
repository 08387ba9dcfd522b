// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/ReadWatch.h"

namespace quillomar {
namespace {

// "about 15 s left", "about 3 min left", "about 2 h 5 min left": rounded up, to 5 s
// under a minute, so that the figure does not flicker from page to page.
std::string TimeLeftText(std::chrono::milliseconds left) {
  const long long seconds = (left.count() + 999) / 1000;
  if (seconds < 60) return "about " + std::to_string((seconds + 4) / 5 * 5) + " s left";
  const long long minutes = (seconds + 59) / 60;
  if (minutes < 60) return "about " + std::to_string(minutes) + " min left";
  std::string text = "about " + std::to_string(minutes / 60) + " h";
  if (minutes % 60 != 0) text += " " + std::to_string(minutes % 60) + " min";
  return text + " left";
}

}  // namespace

std::string PagesReadText(const PagesRead& read) {
  std::string text = std::to_string(read.done) + " of " + std::to_string(read.pages) + " pages";
  if (read.done == 0 || read.done >= read.pages) return text;
  const auto left = read.elapsed * static_cast<long long>(read.pages - read.done) /
                    static_cast<long long>(read.done);
  return text + ", " + TimeLeftText(left);
}

}  // namespace quillomar
