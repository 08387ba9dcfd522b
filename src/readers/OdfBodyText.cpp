// Walks an OpenDocument text body and keeps the text of the main story, with its white
// space collapsed as OpenDocument prescribes.
#include "readers/OdfBodyText.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "readers/XmlParse.h"
#include "readers/XmlTreeWalk.h"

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

unsigned SpaceCount(pugi::xml_node spaces) {
  std::string_view count = AttributeValue(spaces, "c");
  unsigned value = 1;
  if (!count.empty()) std::from_chars(count.data(), count.data() + count.size(), value);
  return std::min(value, kMaxSpacesPerElement);
}

class OdfTextVisitor {
 public:
  explicit OdfTextVisitor(std::size_t max_text_bytes) : max_text_bytes_(max_text_bytes) {}

  bool Enter(pugi::xml_node element, const XmlName& name) {
    if (text_.size() > max_text_bytes_) return false;
    switch (name.ns) {
      case XmlNamespace::kOdfText:
        return EnterTextElement(element, name.local);
      case XmlNamespace::kOdfTable:
        return name.local != "table-columns" && name.local != "table-column" &&
               name.local != "table-header-columns" && name.local != "table-column-group" &&
               name.local != "table-source" && name.local != "title" && name.local != "desc";
      case XmlNamespace::kOdfOffice:
        return name.local != "annotation" && name.local != "forms" &&
               name.local != "event-listeners";
      case XmlNamespace::kOdfDrawing:
        return false;  // frames, text boxes, shapes
      default:
        return true;
    }
  }

  void Exit(pugi::xml_node, const XmlName& name) {
    if (name.ns == XmlNamespace::kOdfText && (name.local == "p" || name.local == "h")) {
      if (collapsed_space_) text_.pop_back();  // white space at a paragraph's end is ignored
      text_ += '\r';
      last_paragraph_end_ = text_.size();
      if (paragraph_depth_ > 0) --paragraph_depth_;
      collapsed_space_ = false;
    } else if (name.ns == XmlNamespace::kOdfTable) {
      if (name.local == "table-cell" && text_.size() != last_paragraph_end_) text_ += '\r';
      if (name.local == "table-row") text_ += '\r';
    }
  }

  // Character data of a paragraph: each run of white space becomes one space, and white
  // space at the paragraph's start is dropped.
  void Text(const char* p) {
    if (paragraph_depth_ == 0 || text_.size() > max_text_bytes_) return;
    while (*p) {
      const char* start = p;
      while (*p && !IsXmlSpace(*p)) ++p;
      if (p != start) {
        text_.append(start, p);
        at_paragraph_start_ = false;
        collapsed_space_ = false;
      }
      if (!*p) break;
      while (IsXmlSpace(*p)) ++p;
      if (!at_paragraph_start_ && !collapsed_space_) {
        text_ += ' ';
        collapsed_space_ = true;
      }
    }
  }

  std::string& text() { return text_; }

 private:
  void AppendExplicit(char c, unsigned count = 1) {
    if (paragraph_depth_ == 0) return;
    text_.append(count, c);
    at_paragraph_start_ = false;
    collapsed_space_ = false;
  }

  bool EnterTextElement(pugi::xml_node element, std::string_view local) {
    if (local == "p" || local == "h") {
      ++paragraph_depth_;
      at_paragraph_start_ = true;
      collapsed_space_ = false;
      return true;
    }
    if (local == "s") {
      AppendExplicit(' ', SpaceCount(element));
      return false;
    }
    if (local == "tab") {
      AppendExplicit('\t');
      return false;
    }
    if (local == "line-break") {
      AppendExplicit('\r');
      return false;
    }
    if (local == "section" && AttributeValue(element, "display") == "none") return false;
    return !IsSkippedTextElement(local);
  }

  std::size_t max_text_bytes_;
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

}  // namespace

ReadResult OdfDocumentText(pugi::xml_node document, const ReadLimits& limits,
                           std::size_t xml_bytes) {
  NamespaceScope scope;
  scope.DeclareAncestorsOf(document);
  pugi::xml_node body = FindChildIn(scope, document, XmlNamespace::kOdfOffice, "body");
  if (!body) return ReadResult::Failure("damaged document: OpenDocument without a body");
  scope.Enter(body, 0);
  if (pugi::xml_node text = FindChildIn(scope, body, XmlNamespace::kOdfOffice, "text")) {
    scope.Enter(text, 0);
    OdfTextVisitor visitor(limits.max_text_bytes);
    visitor.text().reserve(std::min(xml_bytes, limits.max_text_bytes));
    if (!WalkXmlTree(text, visitor, scope, limits.max_nesting_depth))
      return ReadResult::Failure("document nested too deeply");
    if (visitor.text().size() > limits.max_text_bytes)
      return ReadResult::Failure(TextTooLargeReason(limits));
    return ReadResult::Text(std::move(visitor.text()));
  }
  for (const BodyKind& kind : kOtherBodies)
    if (FindChildIn(scope, body, XmlNamespace::kOdfOffice, kind.local))
      return ReadResult::Failure(std::string(kind.description));
  return ReadResult::Failure("damaged document: OpenDocument without a body");
}

}  // namespace quillomar
