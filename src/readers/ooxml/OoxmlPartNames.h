// SPDX-License-Identifier: GPL-3.0-or-later
// Office Open XML part names as relationships give them, and which parts hold the stories
// outside a document's main text, in the order those stories follow it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "readers/xml/XmlStream.h"

namespace quillomar {

// A relationship target of the package root ("word/document.xml", "/word/./document.xml")
// as a part name without a leading slash, as zip entries are named.
std::string PartNameOf(std::string_view target);

// The relationships part of a package part: "word/document.xml" -> "word/_rels/document.xml.rels".
std::string RelationshipsPartOf(const std::string& part_name);

// A part name as a lookup key: part names are compared regardless of case.
std::string PartKey(std::string_view part_name);

// The parts a main part's relationships name that hold stories of their own.
class StoryPartLinks {
 public:
  explicit StoryPartLinks(std::string main_part) : main_part_(std::move(main_part)) {}

  // One child element of the main part's relationships part.
  void Add(const XmlStartTag& relationship);
  void Add(std::string_view id, std::string_view type, std::string_view target, bool external);

  // The parts in the order their stories follow the main text: the headers and footers
  // the sections name (by relationship id, in order), then the footnotes, endnotes and
  // comments. Each part is listed once, however often it is named, and never the main part.
  std::vector<std::string> Ordered(const std::vector<std::string>& section_part_ids) const;

 private:
  std::string main_part_;
  std::unordered_map<std::string, std::string> section_parts_;  // id -> part
  std::vector<std::string> other_parts_[3];                     // by kind, in order
};

}  // namespace quillomar
