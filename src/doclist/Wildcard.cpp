// SPDX-License-Identifier: GPL-3.0-or-later
#include "doclist/FolderWalk.h"

#include <string>

namespace quillomar {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The number of characters (UTF-8 sequences) of `text`.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// `text` up to its first `count` characters.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (; end < text.size(); ++end)
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && count-- == 0) break;
  return text.substr(0, end);
}

bool MatchesPlainly(std::string_view name, std::string_view pattern) {
  // Greedy match with one backtrack point: the last "*" seen.
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      ++n;  // one character: a UTF-8 sequence as a whole
      while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
    } else if (p < pattern.size() && Lower(pattern[p]) == Lower(name[n])) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // "*.*" stands for every name, dot or not, as on the platforms the pattern comes from.
  if (pattern == "*.*") pattern = "*";
  if (MatchesPlainly(name, pattern)) return true;
  // A pattern whose extension has three characters and no "*" also matches longer
  // extensions that begin with a match of them ("*.doc" takes "a.docx" and "a.docm"), as
  // it did where names were matched by their short forms. Only the name's extension is
  // shortened: "notes.adoc" stays unmatched by "*.doc".
  const std::size_t pattern_dot = pattern.rfind('.');
  if (pattern_dot == std::string_view::npos) return false;
  const std::string_view pattern_extension = pattern.substr(pattern_dot + 1);
  if (CharacterCount(pattern_extension) != 3 ||
      pattern_extension.find('*') != std::string_view::npos)
    return false;
  const std::size_t name_dot = name.rfind('.');
  if (name_dot == std::string_view::npos || name_dot == 0) return false;
  const std::string_view name_extension = name.substr(name_dot + 1);
  if (CharacterCount(name_extension) <= 3) return false;
  const std::string shortened =
      std::string(name.substr(0, name_dot + 1)) + std::string(FirstCharacters(name_extension, 3));
  return MatchesPlainly(shortened, pattern);
}

}  // namespace quillomar
