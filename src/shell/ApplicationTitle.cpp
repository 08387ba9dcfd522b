// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ApplicationTitle.h"

namespace quillomar {

std::string ApplicationTitleFrom(const std::string& product_title) {
  std::string title = product_title;
  // Cuts even a short title once: "Quillomar Pro Edition" becomes "Quillomar Pro". The 40 limit
  // counts bytes, not UTF-8 characters.
  do {
    std::size_t space = title.rfind(' ');
    if (space == std::string::npos) break;
    title.resize(space);
  } while (title.size() > 40);
  return title;
}

}  // namespace quillomar
