// SPDX-License-Identifier: GPL-3.0-or-later
// Builds small Microsoft Write files: the 128-byte header, the text from byte 128 (CR LF
// paragraph ends, Windows 1252), and one page each of character and paragraph
// properties that give the whole text the default properties.
#pragma once

#include <cstdint>
#include <string>

namespace quillomar::testing {

inline std::string WriteTestDocument(const std::string& text) {
  constexpr std::size_t kPage = 128;
  auto put16 = [](std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
  };
  auto put32 = [&](std::string& s, std::size_t at, std::uint32_t v) {
    put16(s, at, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(s, at + 2, static_cast<std::uint16_t>(v >> 16));
  };
  const auto text_end = static_cast<std::uint32_t>(kPage + text.size());
  const auto character_page = static_cast<std::uint16_t>((text_end + kPage - 1) / kPage);
  const auto paragraph_page = static_cast<std::uint16_t>(character_page + 1);
  const auto end_page = static_cast<std::uint16_t>(paragraph_page + 1);

  std::string file(kPage, '\0');
  put16(file, 0, 0xBE31);  // Write without objects
  put16(file, 4, 0xAB00);
  put32(file, 14, text_end);
  put16(file, 18, paragraph_page);
  for (std::size_t at = 20; at <= 28; at += 2) put16(file, at, end_page);  // no other tables
  put16(file, 0x60, end_page);                                             // pages in the file
  file += text;
  file.resize(std::size_t{character_page} * kPage, '\0');
  // A property page: where its text starts, one run to the end of the text with the
  // default properties (0xFFFF), and the count of runs in its last byte.
  std::string page(kPage, '\0');
  put32(page, 0, kPage);
  put32(page, 4, text_end);
  put16(page, 8, 0xFFFF);
  page[kPage - 1] = 1;
  return file + page + page;
}

}  // namespace quillomar::testing
