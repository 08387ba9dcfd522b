// SPDX-License-Identifier: GPL-3.0-or-later
// Reads an OpenDocument text as it is parsed: the main story with its white space collapsed
// as OpenDocument prescribes, and, when asked, the stories outside it (headers and footers,
// notes, comments, text boxes), each into its own part.
#include "readers/odf/OdfBodyText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace quillomar {
namespace {

// More spaces than this from one text:s carry no meaning for the text and would only let
// a tiny document claim a huge output.
constexpr unsigned kMaxSpacesPerElement = 1024;

// text:* elements whose content is not part of the story they sit in.
bool IsSkippedTextElement(std::string_view local) {
  return local == "tracked-changes" || local == "ruby-text" || local == "number" ||
         local == "note-citation" || local.ends_with("-decls") || local.ends_with("-source");
}

// Drawing elements without text a reader sees: embedded objects and images, alternative
// text, geometry.
bool IsSkippedDrawingElement(std::string_view local) {
  return local == "image" || local == "object" || local == "object-ole" || local == "applet" ||
         local == "plugin" || local == "title" || local == "desc" || local == "enhanced-geometry" ||
         local == "glue-point" || local == "image-map" || local.starts_with("contour-");
}

bool IsHeaderOrFooter(std::string_view local) {
  return local == "header" || local == "header-left" || local == "header-first" ||
         local == "footer" || local == "footer-left" || local == "footer-first";
}

unsigned SpaceCount(const XmlStartTag& spaces) {
  std::string_view count = spaces.Attribute("c");
  unsigned value = 1;
  if (!count.empty()) std::from_chars(count.data(), count.data() + count.size(), value);
  return std::min(value, kMaxSpacesPerElement);
}

// Sends each element's text to the story it belongs to. The main story is always read;
// with parts read, a note, an annotation or a drawing element opens a story of its own,
// which, when the element ends, is added to its part (or, inside a master page, to that
// page's headers and footers). Open stories are kept on a stack, never in recursion: the
// stack is as deep as the XML, which the sink bounds.
class OdfTextReader {
 public:
  OdfTextReader(OdfParts& parts, bool read_parts, std::size_t reserve)
      : parts_(parts), read_parts_(read_parts), main_(parts.budget) {
    main_.Reserve(reserve);
  }

  // Headers and footers: a story from the element at `depth`, added to `target` at its end.
  void OpenPart(std::string& target, std::size_t depth) {
    stories_.push_back({OdfStoryText(parts_.budget), depth, &target});
  }
  // Where the stories opened inside a master page go, or null outside master pages.
  void set_master_page_text(std::string* text) { master_page_text_ = text; }

  XmlEnter Enter(const XmlStartTag& tag, const XmlName& name, std::size_t depth) {
    if (parts_.budget.Over()) return XmlEnter::kSkip;
    switch (name.ns) {
      case XmlNamespace::kOdfText:
        if (name.local == "note")
          return Open(tag.Attribute("note-class") == "endnote" ? parts_.endnotes : parts_.footnotes,
                      depth);
        return EnterTextElement(tag, name.local);
      case XmlNamespace::kOdfTable:
        return Unless(name.local == "table-columns" || name.local == "table-column" ||
                      name.local == "table-header-columns" || name.local == "table-column-group" ||
                      name.local == "table-source" || name.local == "title" ||
                      name.local == "desc");
      case XmlNamespace::kOdfOffice:
        if (name.local == "annotation") return Open(parts_.comments, depth);
        return Unless(name.local == "forms" || name.local == "event-listeners");
      case XmlNamespace::kOdfDrawing:  // frames, text boxes, shapes
        if (IsSkippedDrawingElement(name.local)) return XmlEnter::kSkip;
        return Open(parts_.text_boxes, depth);
      default:
        return XmlEnter::kDescend;
    }
  }

  void Exit(XmlNamespace ns, std::string_view local, std::size_t depth) {
    if (!stories_.empty() && stories_.back().depth == depth) {
      CloseStory();
      return;
    }
    if (ns == XmlNamespace::kOdfText && (local == "p" || local == "h")) {
      story().EndParagraph();
    } else if (ns == XmlNamespace::kOdfTable) {
      if (local == "table-cell") story().EndTableCell();
      if (local == "table-row") story().EndTableRow();
    }
  }

  void Text(std::string_view text) { story().Append(text); }

  // The main story's text, or why there is none.
  ReadResult MainText(const ReadLimits& limits) {
    if (parts_.budget.Over()) return ReadResult::Failure(TextTooLargeReason(limits));
    return ReadResult::Text(main_.TakeText());
  }

 private:
  struct OpenStory {
    OdfStoryText story;
    std::size_t depth;    // of the element that opened it
    std::string* target;  // where its text goes when it ends
  };

  static XmlEnter Unless(bool skipped) { return skipped ? XmlEnter::kSkip : XmlEnter::kDescend; }

  OdfStoryText& story() { return stories_.empty() ? main_ : stories_.back().story; }

  XmlEnter Open(std::string& part, std::size_t depth) {
    if (!read_parts_) return XmlEnter::kSkip;
    OpenPart(master_page_text_ ? *master_page_text_ : part, depth);
    return XmlEnter::kDescend;
  }

  void CloseStory() {
    OpenStory& open = stories_.back();
    // An empty paragraph before each story: a finder that lets a number go on over one
    // line break (a break in a table cell) still cannot run a number into the next story.
    std::string part = open.story.TakeAsPart();
    if (!part.empty()) *open.target += '\r' + part;
    stories_.pop_back();
  }

  XmlEnter EnterTextElement(const XmlStartTag& tag, std::string_view local) {
    if (local == "p" || local == "h") {
      story().StartParagraph();
      return XmlEnter::kDescend;
    }
    if (local == "s") {
      story().AppendExplicit(' ', SpaceCount(tag));
      return XmlEnter::kSkip;
    }
    if (local == "tab") {
      story().AppendExplicit('\t');
      return XmlEnter::kSkip;
    }
    if (local == "line-break") {
      story().AppendExplicit('\r');
      return XmlEnter::kSkip;
    }
    if (local == "section" && tag.Attribute("display") == "none") return XmlEnter::kSkip;
    return Unless(IsSkippedTextElement(local));
  }

  OdfParts& parts_;
  bool read_parts_;
  OdfStoryText main_;
  std::vector<OpenStory> stories_;
  std::string* master_page_text_ = nullptr;
};

struct BodyKind {
  std::string_view local;
  std::string_view description;
};

constexpr BodyKind kOtherBodies[] = {
    {"spreadsheet", "OpenDocument spreadsheet"},
    {"presentation", "OpenDocument presentation"},
    {"drawing", "OpenDocument drawing"},
    {"chart", "OpenDocument chart"},
    {"image", "OpenDocument image"},
    {"database", "OpenDocument database"},
};

// What the sink reads the XML for.
enum class OdfXml {
  kWhole,    // a flat document (or content.xml alone): its text and parts, joined
  kContent,  // a package's content.xml: the main text; its other parts to OdfParts
  kStyles,   // a package's styles.xml: master pages and the styles naming them
};

// The document element's children: the first office:body, and in it the first office:text,
// whose descendants are read (the other kinds of body are noted for the refusal); with
// parts read, also the styles that name master pages and the master pages' headers and
// footers.
class OdfDocumentSink : public TextSink {
 public:
  OdfDocumentSink(const ReadLimits& limits, std::size_t xml_bytes, OdfParts* borrowed, OdfXml role)
      : limits_(limits),
        parts_(borrowed ? *borrowed : own_parts_),
        role_(role),
        read_parts_(role != OdfXml::kWhole || limits.parts == DocumentParts::kAll),
        reader_(parts_, read_parts_,
                role == OdfXml::kStyles ? 0 : std::min(xml_bytes, limits.max_text_bytes)) {
    parts_.budget.max = limits.max_text_bytes;
  }

  XmlEnter Enter(const XmlStartTag& tag, const XmlName& name, std::size_t depth) override {
    switch (depth) {
      case 0:
        return XmlEnter::kDescend;
      case 1:
        return EnterSection(name);
      case 2:
        return EnterSectionChild(tag, name);
      default:
        if (nested_too_deeply_) return XmlEnter::kSkip;
        if (depth - 2 > limits_.max_nesting_depth) {
          nested_too_deeply_ = true;
          return XmlEnter::kSkip;
        }
        if (section_ == Section::kMasterStyles && depth == 3)
          return EnterMasterPageChild(tag, name);
        return reader_.Enter(tag, name, depth);
    }
  }

  void Exit(XmlNamespace ns, std::string_view local, std::size_t depth) override {
    if (depth == 1) section_ = Section::kNone;
    if (depth == 2 && section_ == Section::kMasterStyles) reader_.set_master_page_text(nullptr);
    if (depth > 2) reader_.Exit(ns, local, depth);
  }

  void Text(std::string_view text) override { reader_.Text(text); }

  ReadResult Result() override {
    if (role_ == OdfXml::kStyles) {
      if (nested_too_deeply_) return ReadResult::Failure("document nested too deeply");
      return reader_.MainText(limits_);
    }
    if (!body_seen_) return ReadResult::Failure("damaged document: OpenDocument without a body");
    if (text_seen_) {
      if (nested_too_deeply_) return ReadResult::Failure("document nested too deeply");
      ReadResult result = reader_.MainText(limits_);
      if (result.ok() && role_ == OdfXml::kWhole && read_parts_) parts_.AppendTo(result.text);
      return result;
    }
    for (std::size_t i = 0; i < std::size(kOtherBodies); ++i)
      if (other_bodies_[i]) return ReadResult::Failure(std::string(kOtherBodies[i].description));
    return ReadResult::Failure("damaged document: OpenDocument without a body");
  }

 private:
  enum class Section { kNone, kBody, kStyles, kMasterStyles };

  XmlEnter EnterSection(const XmlName& name) {
    if (name.Is(XmlNamespace::kOdfOffice, "body") && role_ != OdfXml::kStyles) {
      if (body_seen_) return XmlEnter::kSkip;
      body_seen_ = true;
      section_ = Section::kBody;
    } else if (!read_parts_ || name.ns != XmlNamespace::kOdfOffice) {
      return XmlEnter::kSkip;
    } else if (name.local == "styles" || name.local == "automatic-styles") {
      section_ = Section::kStyles;
    } else if (name.local == "master-styles") {
      section_ = Section::kMasterStyles;
    } else {
      return XmlEnter::kSkip;
    }
    return XmlEnter::kDescend;
  }

  XmlEnter EnterSectionChild(const XmlStartTag& tag, const XmlName& name) {
    switch (section_) {
      case Section::kBody:
        return EnterBody(name);
      case Section::kStyles:
        if (name.Is(XmlNamespace::kOdfStyle, "style")) {
          std::string_view master_page = tag.Attribute("master-page-name");
          if (!master_page.empty()) parts_.named_master_pages.emplace_back(master_page);
        }
        return XmlEnter::kSkip;
      case Section::kMasterStyles:
        if (!name.Is(XmlNamespace::kOdfStyle, "master-page")) return XmlEnter::kSkip;
        parts_.master_pages.push_back({std::string(tag.Attribute("name")),
                                       std::string(tag.Attribute("next-style-name")),
                                       {}});
        reader_.set_master_page_text(&parts_.master_pages.back().text);
        return XmlEnter::kDescend;
      case Section::kNone:
        break;
    }
    return XmlEnter::kSkip;
  }

  XmlEnter EnterBody(const XmlName& name) {
    if (name.ns != XmlNamespace::kOdfOffice) return XmlEnter::kSkip;
    if (name.local == "text" && !text_seen_) {
      text_seen_ = true;
      return XmlEnter::kDescend;
    }
    for (std::size_t i = 0; i < std::size(kOtherBodies); ++i)
      if (name.local == kOtherBodies[i].local) other_bodies_[i] = true;
    return XmlEnter::kSkip;
  }

  // A master page's headers and footers, each a story of the page's text; those set not to
  // show are left out.
  XmlEnter EnterMasterPageChild(const XmlStartTag& tag, const XmlName& name) {
    if (name.ns != XmlNamespace::kOdfStyle || !IsHeaderOrFooter(name.local) ||
        tag.Attribute("display") == "false")
      return XmlEnter::kSkip;
    reader_.OpenPart(parts_.master_pages.back().text, 3);
    return XmlEnter::kDescend;
  }

  const ReadLimits& limits_;
  OdfParts own_parts_;
  OdfParts& parts_;
  OdfXml role_;
  bool read_parts_;
  OdfTextReader reader_;
  Section section_ = Section::kNone;
  bool body_seen_ = false;
  bool text_seen_ = false;
  bool nested_too_deeply_ = false;
  std::array<bool, std::size(kOtherBodies)> other_bodies_{};
};

}  // namespace

std::unique_ptr<TextSink> NewOdfDocumentSink(const ReadLimits& limits, std::size_t xml_bytes) {
  return std::make_unique<OdfDocumentSink>(limits, xml_bytes, nullptr, OdfXml::kWhole);
}

std::unique_ptr<TextSink> NewOdfContentSink(const ReadLimits& limits, std::size_t xml_bytes,
                                            OdfParts& parts) {
  return std::make_unique<OdfDocumentSink>(limits, xml_bytes, &parts, OdfXml::kContent);
}

std::unique_ptr<TextSink> NewOdfStylesSink(const ReadLimits& limits, OdfParts& parts) {
  return std::make_unique<OdfDocumentSink>(limits, 0, &parts, OdfXml::kStyles);
}

}  // namespace quillomar
