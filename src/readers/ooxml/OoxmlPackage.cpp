// SPDX-License-Identifier: GPL-3.0-or-later
// Office Open XML packages (.docx, .docm, .dotx, .dotm; Transitional and Strict): the
// package relationships name the main part, the content types say what it is.
#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <vector>

#include "readers/ooxml/OoxmlBodyText.h"
#include "readers/ooxml/OoxmlPartNames.h"
#include "readers/xml/XmlStream.h"
#include "readers/zip/ZipPackages.h"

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

// The parts of the main part's relationships that hold stories of their own, in order.
std::vector<std::string> StoryPartsOf(const ZipArchive& zip, const std::string& main_part,
                                      const std::vector<std::string>& section_part_ids,
                                      const ReadLimits& limits) {
  StoryPartLinks links(main_part);
  std::string failure = ReadPartEntries(zip, RelationshipsPartOf(main_part), limits,
                                        [&](const XmlStartTag& tag) { links.Add(tag); });
  if (!failure.empty()) return {};
  return links.Ordered(section_part_ids);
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
