// SPDX-License-Identifier: GPL-3.0-or-later
// Office Open XML packages (.docx, .docm, .dotx, .dotm; Transitional and Strict): the
// package relationships name the main part, the content types say what it is.
#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "readers/OoxmlBodyText.h"
#include "readers/XmlStream.h"
#include "readers/ZipPackages.h"

namespace quillomar {
namespace {

struct MainPart {
  std::string name;  // the zip entry name (no leading slash)
  std::string failure;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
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

// A relationship target of the package root ("word/document.xml", "/word/./document.xml")
// as a zip entry name.
std::string PartNameOf(std::string_view target) {
  std::vector<std::string> segments;
  std::string decoded = PercentDecoded(target);
  std::replace(decoded.begin(), decoded.end(), '\\', '/');
  std::size_t start = 0;
  while (start <= decoded.size()) {
    std::size_t end = std::min(decoded.find('/', start), decoded.size());
    std::string segment = decoded.substr(start, end - start);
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

// Calls `visit` with each entry of a small package part (relationships, content types).
// Returns "" or the reason the part cannot be read.
std::string ReadPartEntries(const ZipArchive& zip, const std::string& name,
                            const ReadLimits& limits,
                            const std::function<void(const XmlStartTag&)>& visit) {
  ZipPart part = zip.Read(name, limits);
  if (!part.ok()) return part.failure;
  return StreamRootChildren(part.data, visit);
}

MainPart FindMainPart(const ZipArchive& zip, const ReadLimits& limits) {
  bool fixed_document = false;
  std::optional<std::string> main;
  std::string failure = ReadPartEntries(zip, "_rels/.rels", limits, [&](const XmlStartTag& tag) {
    if (main || LocalName(tag.name()) != "Relationship") return;
    std::string_view type = tag.Attribute("Type");
    if (type.ends_with("/fixedrepresentation")) fixed_document = true;
    if (!type.ends_with("/officeDocument") || tag.Attribute("TargetMode") == "External") return;
    main = PartNameOf(tag.Attribute("Target"));
  });
  if (!failure.empty()) return {{}, failure};
  if (main) return {*main, {}};
  return {{}, fixed_document ? "XPS document" : "ZIP archive without a document"};
}

// The part's content type: its Override, else the Default for its extension.
std::string ContentTypeOf(const ZipArchive& zip, const std::string& part_name,
                          const ReadLimits& limits) {
  std::string_view extension;
  if (std::size_t dot = part_name.rfind('.'); dot != std::string::npos)
    extension = std::string_view(part_name).substr(dot + 1);
  std::optional<std::string> by_override;
  std::string by_extension;
  std::string failure =
      ReadPartEntries(zip, "[Content_Types].xml", limits, [&](const XmlStartTag& tag) {
        std::string_view kind = LocalName(tag.name());
        if (by_override) return;
        if (kind == "Override" &&
            EqualsIgnoringCase(PartNameOf(tag.Attribute("PartName")), part_name))
          by_override = tag.Attribute("ContentType");
        else if (kind == "Default" && EqualsIgnoringCase(tag.Attribute("Extension"), extension))
          by_extension = tag.Attribute("ContentType");
      });
  if (!failure.empty()) return {};
  return by_override ? *by_override : by_extension;
}

// Main parts of other Office applications, named for the refusal.
std::optional<std::string> OtherApplication(std::string_view content_type) {
  auto has = [&](std::string_view part) { return content_type.find(part) != std::string::npos; };
  if (has("spreadsheetml") || has("ms-excel")) return "Excel workbook";
  if (has("presentationml") || has("ms-powerpoint")) return "PowerPoint presentation";
  if (has("visio")) return "Visio drawing";
  return std::nullopt;
}

// The relationships part of a package part: "word/document.xml" -> "word/_rels/document.xml.rels".
std::string RelationshipsPartOf(const std::string& part_name) {
  std::size_t slash = part_name.rfind('/');
  std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  return part_name.substr(0, name_start) + "_rels/" + part_name.substr(name_start) + ".rels";
}

// A relationship target of `source_part`, relative to its folder unless it starts at the root.
std::string TargetPartName(const std::string& source_part, std::string_view target) {
  if (target.starts_with('/')) return PartNameOf(target);
  std::size_t slash = source_part.rfind('/');
  std::string folder = slash == std::string::npos ? "" : source_part.substr(0, slash + 1);
  return PartNameOf(folder + std::string(target));
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The parts of the main part's relationships that hold stories of their own, in the order
// their stories follow the main text: the headers and footers the sections name, then the
// notes and comments. Each part is listed once, however often it is named.
std::vector<std::string> StoryPartsOf(const ZipArchive& zip, const std::string& main_part,
                                      const std::vector<std::string>& section_part_ids,
                                      const ReadLimits& limits) {
  static constexpr std::string_view kSectionTypes[] = {"/header", "/footer"};
  static constexpr std::string_view kOtherTypes[] = {"/footnotes", "/endnotes", "/comments"};
  std::unordered_map<std::string, std::string> section_parts;  // id -> part
  std::vector<std::string> others[std::size(kOtherTypes)];
  std::string failure =
      ReadPartEntries(zip, RelationshipsPartOf(main_part), limits, [&](const XmlStartTag& tag) {
        if (LocalName(tag.name()) != "Relationship" || tag.Attribute("TargetMode") == "External")
          return;
        std::string_view type = tag.Attribute("Type");
        std::string target = TargetPartName(main_part, tag.Attribute("Target"));
        for (std::string_view section_type : kSectionTypes)
          if (type.ends_with(section_type)) section_parts.emplace(tag.Attribute("Id"), target);
        for (std::size_t kind = 0; kind < std::size(kOtherTypes); ++kind)
          if (type.ends_with(kOtherTypes[kind])) others[kind].push_back(target);
      });
  std::vector<std::string> parts;
  if (!failure.empty()) return parts;
  std::unordered_set<std::string> listed{LowerCase(main_part)};
  auto list = [&](const std::string& part) {
    if (listed.insert(LowerCase(part)).second) parts.push_back(part);
  };
  for (const std::string& id : section_part_ids)
    if (auto found = section_parts.find(id); found != section_parts.end()) list(found->second);
  for (const std::vector<std::string>& kind : others)
    for (const std::string& part : kind) list(part);
  return parts;
}

// Adds the stories of each part to `stories` while the text budget lasts. A part that is
// missing, damaged or over the budget is left out: the main text still reads.
void ReadStoryParts(const ZipArchive& zip, const std::vector<std::string>& parts,
                    std::size_t main_bytes, const ReadLimits& limits, WordStories& stories) {
  for (const std::string& name : parts) {
    std::size_t used = main_bytes + stories.bytes();
    if (used >= limits.max_text_bytes) return;
    if (!zip.Find(name)) continue;
    ZipPart part = zip.Read(name, limits);
    if (!part.ok()) continue;
    ReadLimits part_limits = limits;
    part_limits.max_text_bytes = limits.max_text_bytes - used;
    WordStories read;
    auto choose = [&](const XmlName& root) {
      return NewOoxmlStoriesPartSink(part_limits, root, &read);
    };
    ReadResult result = StreamDocument(part.data, WhiteSpaceText::kOnlyChild, choose,
                                       [] { return ReadResult::Failure("not a story part"); });
    if (!result.ok() || read.bytes() > part_limits.max_text_bytes) continue;
    for (std::size_t kind = 0; kind < kWordStoryKinds; ++kind)
      stories.texts[kind] += read.texts[kind];
  }
}

}  // namespace

ReadResult ReadOoxmlPackage(const ZipArchive& zip, const ReadLimits& limits) {
  MainPart main = FindMainPart(zip, limits);
  if (!main.failure.empty()) return ReadResult::Failure(main.failure);
  std::string content_type = ContentTypeOf(zip, main.name, limits);
  if (auto other = OtherApplication(content_type)) return ReadResult::Failure(*other);
  if (!zip.Find(main.name)) return ReadResult::Failure("damaged document: main part missing");

  ZipPart part = zip.Read(main.name, limits);
  if (!part.ok()) return ReadResult::Failure(part.failure);
  bool all_parts = limits.parts == DocumentParts::kAll;
  WordStories stories;
  auto choose = [&](const XmlName& root) -> std::unique_ptr<TextSink> {
    if (!root.Is(XmlNamespace::kWord, "document")) return nullptr;
    return NewOoxmlDocumentSink(limits, 0, part.data.size(), all_parts ? &stories : nullptr);
  };
  ReadResult result = StreamDocument(part.data, WhiteSpaceText::kOnlyChild, choose, [] {
    return ReadResult::Failure("ZIP archive without a document");
  });
  if (!all_parts || !result.ok()) return result;
  part = {};  // the main part's XML is no longer needed while the others are read
  // Each kind's text grows in reading order: the main part's text boxes come before those
  // of its headers and footers.
  ReadStoryParts(zip, StoryPartsOf(zip, main.name, stories.section_part_ids, limits),
                 result.text.size(), limits, stories);
  return ReadResult::Text(JoinStories(std::move(result.text), stories, limits));
}

}  // namespace quillomar
