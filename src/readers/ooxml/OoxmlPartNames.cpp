// SPDX-License-Identifier: GPL-3.0-or-later
// Part names from relationship targets, and the story parts of a main part.
#include "readers/ooxml/OoxmlPartNames.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <unordered_set>

namespace quillomar {
namespace {

// Returns 0 to 15 for a hex digit in either case and -1 for anything else, e.g. 'B' gives 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Decoding comes before splitting, so "%2F" turns into a slash that separates segments, e.g.
// "a%2Fb" gives two segments.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' not followed by two hex digits, such as "%4" at the end or "%zz", is copied as it
    // stands.
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A relationship target of `source_part`, relative to its folder unless it starts at the root.
std::string TargetPartName(const std::string& source_part, std::string_view target) {
  // A rooted target ignores the source's folder: "/word/header1.xml" gives "word/header1.xml".
  if (target.starts_with('/')) return PartNameOf(target);
  std::size_t slash = source_part.rfind('/');
  // The folder keeps its trailing slash, so "word/document.xml" with target "header1.xml" gives
  // "word/header1.xml"; a source without a slash has an empty folder.
  std::string folder = slash == std::string::npos ? "" : source_part.substr(0, slash + 1);
  return PartNameOf(folder + std::string(target));
}

constexpr std::string_view kSectionTypes[] = {"/header", "/footer"};
constexpr std::string_view kOtherTypes[] = {"/footnotes", "/endnotes", "/comments"};

}  // namespace

std::string PartNameOf(std::string_view target) {
  std::vector<std::string> segments;
  std::string decoded = PercentDecoded(target);
  std::replace(decoded.begin(), decoded.end(), '\\', '/');
  std::size_t start = 0;
  // The test is <= so the segment after the last slash is read too; on an empty string the loop
  // runs once, finds an empty segment and keeps nothing.
  while (start <= decoded.size()) {
    std::size_t end = std::min(decoded.find('/', start), decoded.size());
    std::string segment = decoded.substr(start, end - start);
    // A ".." above the root is dropped rather than kept, so "../x.xml" gives "x.xml" and no name
    // leaves the package.
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string name;
  for (const std::string& segment : segments) name += (name.empty() ? "" : "/") + segment;
  return name;
}

// Only ASCII letters are lowered, byte by byte.
std::string PartKey(std::string_view part_name) {
  std::string key(part_name);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

std::string RelationshipsPartOf(const std::string& part_name) {
  std::size_t slash = part_name.rfind('/');
  std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  return part_name.substr(0, name_start) + "_rels/" + part_name.substr(name_start) + ".rels";
}

void StoryPartLinks::Add(const XmlStartTag& relationship) {
  if (LocalName(relationship.name()) != "Relationship") return;
  Add(relationship.Attribute("Id"), relationship.Attribute("Type"),
      relationship.Attribute("Target"), relationship.Attribute("TargetMode") == "External");
}

void StoryPartLinks::Add(std::string_view id, std::string_view type, std::string_view target,
                         bool external) {
  // External targets are left out, since they are not parts of the package.
  if (external) return;
  // Types are matched by their ending, whatever namespace precedes it; emplace keeps the first
  // target when an id comes twice.
  for (std::string_view section_type : kSectionTypes)
    if (type.ends_with(section_type))
      section_parts_.emplace(id, TargetPartName(main_part_, target));
  // The static_assert keeps other_parts_ and kOtherTypes the same length, so each kind index stays
  // in range.
  static_assert(std::size(kOtherTypes) == std::size(decltype(other_parts_){}));
  for (std::size_t kind = 0; kind < std::size(kOtherTypes); ++kind)
    if (type.ends_with(kOtherTypes[kind]))
      other_parts_[kind].push_back(TargetPartName(main_part_, target));
}

std::vector<std::string> StoryPartLinks::Ordered(
    const std::vector<std::string>& section_part_ids) const {
  std::vector<std::string> parts;
  // Seeding with the main part's key keeps a relationship back to it out of the list; lowered keys
  // make names that differ only in case count once.
  std::unordered_set<std::string> listed{PartKey(main_part_)};
  auto list = [&](const std::string& part) {
    if (listed.insert(PartKey(part)).second) parts.push_back(part);
  };
  // Ids without a header or footer relationship are skipped.
  for (const std::string& id : section_part_ids)
    if (auto found = section_parts_.find(id); found != section_parts_.end()) list(found->second);
  for (const std::vector<std::string>& kind : other_parts_)
    for (const std::string& part : kind) list(part);
  return parts;
}

}  // namespace quillomar
