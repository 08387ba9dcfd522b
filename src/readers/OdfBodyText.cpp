// SPDX-License-Identifier: GPL-3.0-or-later
// Reads an OpenDocument text body as it is parsed and keeps the text of the main story,
// with its white space collapsed as OpenDocument prescribes.
#include "readers/OdfBodyText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <memory>
#include <string>

namespace quillomar {
namespace {

// More spaces than this from one text:s carry no meaning for the text and would only let
// a tiny document claim a huge output.
constexpr unsigned kMaxSpacesPerElement = 1024;

bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// text:* elements whose content is not part of the main story.
bool IsSkippedTextElement(std::string_view local) {
  return local == "note" || local == "tracked-changes" || local == "ruby-text" ||
         local == "number" || local.ends_with("-decls") || local.ends_with("-source");
}

unsigned SpaceCount(const XmlStartTag& spaces) {
  std::string_view count = spaces.Attribute("c");
  unsigned value = 1;
  if (!count.empty()) std::from_chars(count.data(), count.data() + count.size(), value);
  return std::min(value, kMaxSpacesPerElement);
}

// The text of an office:text element's descendants, with white space collapsed.
class OdfTextReader {
 public:
  explicit OdfTextReader(const ReadLimits& limits, std::size_t xml_bytes) : limits_(limits) {
    text_.reserve(std::min(xml_bytes, limits.max_text_bytes));
  }

  XmlEnter Enter(const XmlStartTag& tag, const XmlName& name) {
    if (text_.size() > limits_.max_text_bytes) return XmlEnter::kSkip;
    switch (name.ns) {
      case XmlNamespace::kOdfText:
        return EnterTextElement(tag, name.local);
      case XmlNamespace::kOdfTable:
        return Unless(name.local == "table-columns" || name.local == "table-column" ||
                      name.local == "table-header-columns" || name.local == "table-column-group" ||
                      name.local == "table-source" || name.local == "title" ||
                      name.local == "desc");
      case XmlNamespace::kOdfOffice:
        return Unless(name.local == "annotation" || name.local == "forms" ||
                      name.local == "event-listeners");
      case XmlNamespace::kOdfDrawing:
        return XmlEnter::kSkip;  // frames, text boxes, shapes
      default:
        return XmlEnter::kDescend;
    }
  }

  void Exit(XmlNamespace ns, std::string_view local) {
    if (ns == XmlNamespace::kOdfText && (local == "p" || local == "h")) {
      if (collapsed_space_) text_.pop_back();  // white space at a paragraph's end is ignored
      text_ += '\r';
      last_paragraph_end_ = text_.size();
      if (paragraph_depth_ > 0) --paragraph_depth_;
      collapsed_space_ = false;
    } else if (ns == XmlNamespace::kOdfTable) {
      if (local == "table-cell" && text_.size() != last_paragraph_end_) text_ += '\r';
      if (local == "table-row") text_ += '\r';
    }
  }

  // Character data of a paragraph: each run of white space becomes one space, and white
  // space at the paragraph's start is dropped.
  void Text(std::string_view text) {
    if (paragraph_depth_ == 0 || text_.size() > limits_.max_text_bytes) return;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end) {
      const char* start = p;
      while (p != end && !IsXmlSpace(*p)) ++p;
      if (p != start) {
        text_.append(start, p);
        at_paragraph_start_ = false;
        collapsed_space_ = false;
      }
      if (p == end) break;
      while (p != end && IsXmlSpace(*p)) ++p;
      if (!at_paragraph_start_ && !collapsed_space_) {
        text_ += ' ';
        collapsed_space_ = true;
      }
    }
  }

  ReadResult Result() {
    if (text_.size() > limits_.max_text_bytes)
      return ReadResult::Failure(TextTooLargeReason(limits_));
    return ReadResult::Text(std::move(text_));
  }

 private:
  static XmlEnter Unless(bool skipped) { return skipped ? XmlEnter::kSkip : XmlEnter::kDescend; }

  void AppendExplicit(char c, unsigned count = 1) {
    if (paragraph_depth_ == 0) return;
    text_.append(count, c);
    at_paragraph_start_ = false;
    collapsed_space_ = false;
  }

  XmlEnter EnterTextElement(const XmlStartTag& tag, std::string_view local) {
    if (local == "p" || local == "h") {
      ++paragraph_depth_;
      at_paragraph_start_ = true;
      collapsed_space_ = false;
      return XmlEnter::kDescend;
    }
    if (local == "s") {
      AppendExplicit(' ', SpaceCount(tag));
      return XmlEnter::kSkip;
    }
    if (local == "tab") {
      AppendExplicit('\t');
      return XmlEnter::kSkip;
    }
    if (local == "line-break") {
      AppendExplicit('\r');
      return XmlEnter::kSkip;
    }
    if (local == "section" && tag.Attribute("display") == "none") return XmlEnter::kSkip;
    return Unless(IsSkippedTextElement(local));
  }

  const ReadLimits& limits_;
  std::string text_;
  std::size_t last_paragraph_end_ = std::string::npos;
  std::size_t paragraph_depth_ = 0;
  bool at_paragraph_start_ = false;
  bool collapsed_space_ = false;  // the text ends with a space made from collapsed white space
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

// The document element's first office:body, and in it the first office:text, whose
// descendants are read; the other kinds of body are noted for the refusal.
class OdfDocumentSink : public TextSink {
 public:
  OdfDocumentSink(const ReadLimits& limits, std::size_t xml_bytes)
      : limits_(limits), reader_(limits, xml_bytes) {}

  XmlEnter Enter(const XmlStartTag& tag, const XmlName& name, std::size_t depth) override {
    switch (depth) {
      case 0:
        return XmlEnter::kDescend;
      case 1:
        if (body_seen_ || !name.Is(XmlNamespace::kOdfOffice, "body")) return XmlEnter::kSkip;
        body_seen_ = true;
        return XmlEnter::kDescend;
      case 2:
        if (name.ns != XmlNamespace::kOdfOffice) return XmlEnter::kSkip;
        if (name.local == "text" && !text_seen_) {
          text_seen_ = true;
          return XmlEnter::kDescend;
        }
        for (std::size_t i = 0; i < std::size(kOtherBodies); ++i)
          if (name.local == kOtherBodies[i].local) other_bodies_[i] = true;
        return XmlEnter::kSkip;
      default:
        if (nested_too_deeply_) return XmlEnter::kSkip;
        if (depth - 2 > limits_.max_nesting_depth) {
          nested_too_deeply_ = true;
          return XmlEnter::kSkip;
        }
        return reader_.Enter(tag, name);
    }
  }

  void Exit(XmlNamespace ns, std::string_view local, std::size_t depth) override {
    if (depth > 2) reader_.Exit(ns, local);
  }

  void Text(std::string_view text) override { reader_.Text(text); }

  ReadResult Result() override {
    if (!body_seen_) return ReadResult::Failure("damaged document: OpenDocument without a body");
    if (text_seen_) {
      if (nested_too_deeply_) return ReadResult::Failure("document nested too deeply");
      return reader_.Result();
    }
    for (std::size_t i = 0; i < std::size(kOtherBodies); ++i)
      if (other_bodies_[i]) return ReadResult::Failure(std::string(kOtherBodies[i].description));
    return ReadResult::Failure("damaged document: OpenDocument without a body");
  }

 private:
  const ReadLimits& limits_;
  OdfTextReader reader_;
  bool body_seen_ = false;
  bool text_seen_ = false;
  bool nested_too_deeply_ = false;
  std::array<bool, std::size(kOtherBodies)> other_bodies_{};
};

}  // namespace

std::unique_ptr<TextSink> NewOdfDocumentSink(const ReadLimits& limits, std::size_t xml_bytes) {
  return std::make_unique<OdfDocumentSink>(limits, xml_bytes);
}

}  // namespace quillomar
