// SPDX-License-Identifier: GPL-3.0-or-later
// Which master pages a document uses, and the order of its parts after the main text.
#include "readers/odf/OdfParts.h"

#include <string_view>
#include <unordered_map>

namespace quillomar {
namespace {

// A master page is used when a style names it (a paragraph that starts a page with it), when
// it is the default (Standard, else the first), or when a used one names it as the next
// page's. Whether a style that names one is itself used is not followed: styles that no
// paragraph uses seldom name a master page. Each page is marked once: linear time.
std::vector<bool> UsedMasterPages(const OdfParts& parts) {
  const auto& pages = parts.master_pages;
  std::vector<bool> used(pages.size(), false);
  if (pages.empty()) return used;
  std::unordered_map<std::string_view, std::size_t> by_name;
  for (std::size_t i = 0; i < pages.size(); ++i) by_name.emplace(pages[i].name, i);

  std::vector<std::size_t> pending;
  auto use = [&](std::string_view name) {
    auto found = by_name.find(name);
    if (found == by_name.end() || used[found->second]) return;
    used[found->second] = true;
    pending.push_back(found->second);
  };
  auto standard = by_name.find("Standard");
  use(standard != by_name.end() ? std::string_view("Standard") : pages.front().name);
  for (const std::string& name : parts.named_master_pages) use(name);
  while (!pending.empty()) {
    std::size_t page = pending.back();
    pending.pop_back();
    use(pages[page].next_name);
  }
  return used;
}

}  // namespace

void OdfParts::AppendTo(std::string& main) const {
  if (!main.empty() && main.back() != '\r') main += '\r';
  std::vector<bool> used = UsedMasterPages(*this);
  for (std::size_t i = 0; i < master_pages.size(); ++i)
    if (used[i]) main += master_pages[i].text;
  main += footnotes;
  main += endnotes;
  main += comments;
  main += text_boxes;
}

}  // namespace quillomar
