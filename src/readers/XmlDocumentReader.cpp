// SPDX-License-Identifier: GPL-3.0-or-later
// Single-file XML documents: Word 2003 XML (w:wordDocument), Word 2007 flat XML
// (pkg:package) and flat OpenDocument text (office:document), read as they are parsed with
// the same body readers as their zipped cousins. Any other XML is read as plain text.
#include <string>
#include <unordered_map>
#include <vector>

#include "readers/FormatReaders.h"
#include "readers/odf/OdfBodyText.h"
#include "readers/ooxml/OoxmlBodyText.h"
#include "readers/ooxml/OoxmlPartNames.h"
#include "readers/text/PlainTextReader.h"
#include "readers/xml/XmlStream.h"

namespace quillomar {
namespace {

bool IsWordMainContentType(std::string_view type) {
  return type.ends_with(".main+xml") && (type.find("wordprocessingml") != std::string_view::npos ||
                                         type.find("ms-word") != std::string_view::npos);
}

// Word 2007 flat XML: one pkg:part per package part; a part's XML is inline, as the first
// element of its first pkg:xmlData. The first w:document of a main part is read; when every
// part is read, so are the main part's relationships and the parts holding other stories,
// whose stories are kept by part until the relationships and sections put them in order.
class FlatPackageSink : public TextSink {
 public:
  explicit FlatPackageSink(const ReadLimits& limits)
      : limits_(limits), all_parts_(limits.parts == DocumentParts::kAll), part_limits_(limits) {}

  XmlEnter Enter(const XmlStartTag& tag, const XmlName& name, std::size_t depth) override {
    if (part_sink_) return part_sink_->Enter(tag, name, depth);
    switch (depth) {
      case 0:
        return XmlEnter::kDescend;
      case 1:
        return EnterPart(tag);
      case 2:
        if (data_seen_ || !name.Is(XmlNamespace::kFlatPackage, "xmlData")) return XmlEnter::kSkip;
        data_seen_ = true;
        first_element_seen_ = false;
        return XmlEnter::kDescend;
      case kPartRootDepth:
        if (first_element_seen_) return XmlEnter::kSkip;
        first_element_seen_ = true;
        return EnterPartRoot(tag, name);
      default:  // a relationship; the main part may come later, so every one is kept
        relationships_[part_key_].push_back(
            {std::string(tag.Attribute("Id")), std::string(tag.Attribute("Type")),
             std::string(tag.Attribute("Target")), tag.Attribute("TargetMode") == "External"});
        return XmlEnter::kSkip;
    }
  }

  void Exit(XmlNamespace ns, std::string_view local, std::size_t depth) override {
    if (!part_sink_) return;
    part_sink_->Exit(ns, local, depth);
    if (depth != kPartRootDepth) return;
    if (part_sink_ == story_part_.get()) {
      story_part_->Result();  // a stories part adds its stories when read to its end
      story_part_.reset();
      part_bytes_ += part_stories_[part_key_].bytes();
    }
    part_sink_ = nullptr;
  }

  void Text(std::string_view text) override {
    if (part_sink_) part_sink_->Text(text);
  }

  ReadResult Result() override {
    if (!document_) return ReadResult::Failure("XML package without a Word document");
    ReadResult main = document_->Result();
    if (!all_parts_ || !main.ok()) return main;
    StoryPartLinks links(main_part_);
    for (const Relationship& r : relationships_[PartKey(RelationshipsPartOf(main_part_))])
      links.Add(r.id, r.type, r.target, r.external);
    for (const std::string& part : links.Ordered(stories_.section_part_ids)) {
      auto found = part_stories_.find(PartKey(part));
      if (found == part_stories_.end()) continue;
      for (std::size_t kind = 0; kind < kWordStoryKinds; ++kind)
        stories_.texts[kind] += found->second.texts[kind];
    }
    return ReadResult::Text(JoinStories(std::move(main.text), stories_, limits_));
  }

 private:
  static constexpr std::size_t kPartRootDepth = 3;

  struct Relationship {
    std::string id, type, target;
    bool external;
  };

  XmlEnter EnterPart(const XmlStartTag& tag) {
    if (LocalName(tag.name()) != "part") return XmlEnter::kSkip;
    main_part_next_ = !document_ && IsWordMainContentType(tag.Attribute("contentType"));
    if (!main_part_next_ && !all_parts_) return XmlEnter::kSkip;
    part_name_ = PartNameOf(tag.Attribute("name"));
    part_key_ = PartKey(part_name_);
    data_seen_ = false;
    return XmlEnter::kDescend;
  }

  XmlEnter EnterPartRoot(const XmlStartTag& tag, const XmlName& name) {
    if (main_part_next_) {
      if (!name.Is(XmlNamespace::kWord, "document")) return XmlEnter::kSkip;
      main_part_ = part_name_;
      document_ =
          NewOoxmlDocumentSink(limits_, kPartRootDepth, 0, all_parts_ ? &stories_ : nullptr);
      part_sink_ = document_.get();
      return part_sink_->Enter(tag, name, kPartRootDepth);
    }
    if (LocalName(tag.name()) == "Relationships") return XmlEnter::kDescend;
    if (part_stories_.count(part_key_)) return XmlEnter::kSkip;  // a part is read once
    if (part_bytes_ >= limits_.max_text_bytes) return XmlEnter::kSkip;
    part_limits_.max_text_bytes = limits_.max_text_bytes - part_bytes_;
    story_part_ =
        NewOoxmlStoriesPartSink(part_limits_, name, &part_stories_[part_key_], kPartRootDepth);
    if (!story_part_) return XmlEnter::kSkip;
    part_sink_ = story_part_.get();
    return part_sink_->Enter(tag, name, kPartRootDepth);
  }

  const ReadLimits& limits_;
  bool all_parts_;
  ReadLimits part_limits_;  // a stories part's share of the text budget
  bool data_seen_ = false;
  bool first_element_seen_ = false;
  bool main_part_next_ = false;
  std::string part_name_, part_key_;  // of the part being entered
  std::unique_ptr<TextSink> document_;
  std::string main_part_;
  std::unique_ptr<TextSink> story_part_;
  TextSink* part_sink_ = nullptr;  // the sink of the part being read
  WordStories stories_;            // the main part's own, then every part's in order
  std::unordered_map<std::string, WordStories> part_stories_;                 // by part key
  std::size_t part_bytes_ = 0;                                                // their text
  std::unordered_map<std::string, std::vector<Relationship>> relationships_;  // by part key
};

}  // namespace

ReadResult ReadXmlDocument(std::string_view bytes, const ReadLimits& limits) {
  if (bytes.size() > limits.max_part_bytes)
    return ReadResult::Failure("XML document too large (over " +
                               std::to_string(limits.max_part_bytes >> 20) + " MB)");
  auto choose = [&](const XmlName& root) -> std::unique_ptr<TextSink> {
    if (root.Is(XmlNamespace::kWord, "wordDocument") || root.Is(XmlNamespace::kWord, "document"))
      return NewOoxmlDocumentSink(limits, 0, bytes.size());
    if (root.Is(XmlNamespace::kFlatPackage, "package"))
      return std::make_unique<FlatPackageSink>(limits);
    if (root.Is(XmlNamespace::kOdfOffice, "document") ||
        root.Is(XmlNamespace::kOdfOffice, "document-content"))  // a package's content.xml alone
      return NewOdfDocumentSink(limits, bytes.size());
    return nullptr;
  };
  return StreamDocument(bytes, WhiteSpaceText::kAll, choose, [&] { return ReadPlainText(bytes); });
}

}  // namespace quillomar
