// Walks a WordprocessingML body and keeps the text of the main story, element by element.
#include "readers/OoxmlBodyText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "readers/TextEncoding.h"
#include "readers/XmlParse.h"
#include "readers/XmlTreeWalk.h"

namespace quillomar {
namespace {

enum class WordElement {
  kDescend,  // containers: runs' text lies somewhere below
  kSkip,     // nothing of the main story below: properties, deletions, text boxes, notes...
  kParagraph,
  kRun,
  kText,
  kTab,
  kBreak,
  kNoBreakHyphen,
  kSoftHyphen,
  kSymbol,
  kFieldChar,
  kTableRow,
  kTableCell,
};

struct NamedElement {
  std::string_view local;
  WordElement element;
};

// Elements other than p, r, t and the property elements (*Pr), which ClassifyWordElement
// handles first because they are most of a body.
constexpr std::array<NamedElement, 31> kWordElements{{
    {"tab", WordElement::kTab},
    {"ptab", WordElement::kTab},
    {"br", WordElement::kBreak},
    {"cr", WordElement::kBreak},
    {"noBreakHyphen", WordElement::kNoBreakHyphen},
    {"softHyphen", WordElement::kSoftHyphen},
    {"sym", WordElement::kSymbol},
    {"fldChar", WordElement::kFieldChar},
    {"tr", WordElement::kTableRow},
    {"tc", WordElement::kTableCell},
    {"instrText", WordElement::kSkip},
    {"delText", WordElement::kSkip},
    {"delInstrText", WordElement::kSkip},
    {"del", WordElement::kSkip},
    {"moveFrom", WordElement::kSkip},
    {"txbxContent", WordElement::kSkip},
    {"pict", WordElement::kSkip},
    {"drawing", WordElement::kSkip},
    {"object", WordElement::kSkip},
    {"footnote", WordElement::kSkip},  // Word 2003 XML keeps notes inline
    {"endnote", WordElement::kSkip},
    {"hdr", WordElement::kSkip},
    {"ftr", WordElement::kSkip},
    {"rt", WordElement::kSkip},  // ruby (phonetic guide) text above the base text
    {"tblGrid", WordElement::kSkip},
    {"fldData", WordElement::kSkip},
    {"binData", WordElement::kSkip},
    {"control", WordElement::kSkip},
    {"bookmarkStart", WordElement::kSkip},
    {"proofErr", WordElement::kSkip},
    {"lastRenderedPageBreak", WordElement::kSkip},  // a layout hint, not a break
}};

WordElement ClassifyWordElement(std::string_view local) {
  if (local.size() == 1) {
    switch (local[0]) {
      case 'p':
        return WordElement::kParagraph;
      case 'r':
        return WordElement::kRun;
      case 't':
        return WordElement::kText;
    }
  }
  std::size_t size = local.size();
  if (size > 2 && local[size - 2] == 'P' && local[size - 1] == 'r')
    return WordElement::kSkip;  // pPr, rPr, sectPr, tblPr, sdtPr...
  for (const NamedElement& named : kWordElements)
    if (named.local == local) return named.element;
  return WordElement::kDescend;
}

bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsOn(std::string_view toggle) {
  return toggle != "0" && toggle != "false" && toggle != "off";
}

pugi::xml_node ChildByLocalName(pugi::xml_node parent, std::string_view local) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && LocalName(child.name()) == local) return child;
  return {};
}

// Hidden text (w:vanish set directly on the run) is not shown, so it is not read.
bool IsHiddenRun(pugi::xml_node run) {
  pugi::xml_node properties = run.first_child();
  if (!properties || LocalName(properties.name()) != "rPr") return false;
  pugi::xml_node vanish = ChildByLocalName(properties, "vanish");
  return vanish && IsOn(AttributeValue(vanish, "val"));
}

// A paragraph mark deleted with tracked changes joins the paragraph to the next one.
bool IsParagraphMarkDeleted(pugi::xml_node paragraph) {
  pugi::xml_node properties = paragraph.first_child();
  if (!properties || LocalName(properties.name()) != "pPr") return false;
  pugi::xml_node mark = ChildByLocalName(properties, "rPr");
  return mark && ChildByLocalName(mark, "del");
}

char32_t HexCodePoint(std::string_view hex) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (error != std::errc() || end != hex.data() + hex.size() || value == 0) return 0xFFFD;
  return static_cast<char32_t>(value);
}

class OoxmlTextVisitor {
 public:
  OoxmlTextVisitor(const ReadLimits& limits, bool trim_unpreserved_space, NamespaceScope& scope,
                   std::string& text)
      : limits_(limits),
        trim_unpreserved_space_(trim_unpreserved_space),
        scope_(scope),
        text_(text) {}

  bool Enter(pugi::xml_node element, const XmlName& name) {
    if (text_.size() > limits_.max_text_bytes) return false;
    switch (name.ns) {
      case XmlNamespace::kWord:
        return EnterWordElement(element, ClassifyWordElement(name.local));
      case XmlNamespace::kMath:
        if (name.local == "t") {
          AppendTextOf(element);
          return false;
        }
        return true;
      case XmlNamespace::kWordSymbolExtension:
        if (name.local == "symEx") AppendSymbol(element);
        return false;
      case XmlNamespace::kMarkupCompatibility:
        return EnterAlternateContent(element, name.local);
      case XmlNamespace::kAml:
        return EnterAnnotation(element, name.local);
      default:
        return true;
    }
  }

  void Exit(pugi::xml_node element, const XmlName& name) {
    if (name.ns == XmlNamespace::kMarkupCompatibility) {
      if (name.local == "AlternateContent") alternate_taken_.pop_back();
      return;
    }
    if (name.ns != XmlNamespace::kWord) return;
    switch (ClassifyWordElement(name.local)) {
      case WordElement::kParagraph:
        if (IsParagraphMarkDeleted(element)) break;
        text_ += '\r';
        last_paragraph_end_ = text_.size();
        break;
      case WordElement::kRun:
        hidden_run_ = false;
        break;
      case WordElement::kTableCell:
        // The cell's last paragraph mark is its end mark; a cell without one still ends.
        if (text_.size() != last_paragraph_end_) text_ += '\r';
        break;
      case WordElement::kTableRow:
        text_ += '\r';
        break;  // the row's end mark
      default:
        break;
    }
  }

  void Text(const char*) {}  // text is read only from w:t and m:t

  bool fields_too_deep() const { return fields_too_deep_; }

 private:
  bool Shown() const { return !hidden_run_ && fields_in_code_ == 0; }

  void Append(char c) {
    if (Shown()) text_ += c;
  }

  // White space at either end of a w:t counts only when marked xml:space="preserve"
  // (Word 2003 XML kept it always).
  void AppendTextOf(pugi::xml_node element) {
    if (!Shown()) return;
    std::size_t start = text_.size();
    text_ += element.value();  // the text that opens the element (see ParseXmlInPlace)
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
        text_ += child.value();
    if (!trim_unpreserved_space_ || text_.size() == start ||
        (!IsXmlSpace(text_[start]) && !IsXmlSpace(text_.back())) ||
        element.attribute("xml:space").value() == std::string_view("preserve"))
      return;
    TrimFrom(start);
  }

  // Trims the white space at both ends of the text appended from `start` on, looking at
  // that text only: the text before may end in white space of its own, and scanning it
  // again for every element would make a run of space-only elements quadratic.
  void TrimFrom(std::size_t start) {
    std::size_t end = text_.size();
    while (end > start && IsXmlSpace(text_[end - 1])) --end;
    text_.resize(end);
    std::size_t first = start;
    while (first < end && IsXmlSpace(text_[first])) ++first;
    text_.erase(start, first - start);
  }

  void AppendSymbol(pugi::xml_node symbol) {
    if (Shown()) AppendUtf8(text_, HexCodePoint(AttributeValue(symbol, "char")));
  }

  bool EnterWordElement(pugi::xml_node element, WordElement kind) {
    switch (kind) {
      case WordElement::kDescend:
      case WordElement::kParagraph:
      case WordElement::kTableRow:
      case WordElement::kTableCell:
        return true;
      case WordElement::kSkip:
        return false;
      case WordElement::kRun:
        hidden_run_ = IsHiddenRun(element);
        return true;
      case WordElement::kText:
        AppendTextOf(element);
        return false;
      case WordElement::kTab:
        Append('\t');
        return false;
      case WordElement::kBreak:
        Append('\r');
        return false;
      case WordElement::kNoBreakHyphen:
        Append('-');
        return false;
      case WordElement::kSoftHyphen:
        return false;
      case WordElement::kSymbol:
        AppendSymbol(element);
        return false;
      case WordElement::kFieldChar:
        OnFieldChar(AttributeValue(element, "fldCharType"));
        return false;
    }
    return true;
  }

  // Complex fields: begin, the field code, separate, the shown result, end. Fields nest;
  // text counts only when no open field is still in its code.
  void OnFieldChar(std::string_view type) {
    if (type == "begin") {
      if (fields_.size() >= limits_.max_nesting_depth) {
        fields_too_deep_ = true;
        return;
      }
      fields_.push_back(true);
      ++fields_in_code_;
    } else if (type == "separate") {
      if (!fields_.empty() && fields_.back()) {
        fields_.back() = false;
        --fields_in_code_;
      }
    } else if (type == "end") {
      if (fields_.empty()) return;
      if (fields_.back()) --fields_in_code_;
      fields_.pop_back();
    }
  }

  // Alternate content is read once: the first mc:Choice whose required namespaces this
  // reader knows, otherwise the mc:Fallback.
  bool EnterAlternateContent(pugi::xml_node element, std::string_view local) {
    if (local == "AlternateContent") {
      alternate_taken_.push_back(false);
      return true;
    }
    if (alternate_taken_.empty() || alternate_taken_.back()) return false;
    bool take = local == "Fallback" || (local == "Choice" && RequiresUnderstood(element));
    if (take) alternate_taken_.back() = true;
    return take;
  }

  // The prefixes are resolved against the choice's own scope, which the walk holds.
  bool RequiresUnderstood(pugi::xml_node choice) {
    std::string_view requires_list = AttributeValue(choice, "Requires");
    bool any = false;
    while (!requires_list.empty()) {
      std::size_t start = requires_list.find_first_not_of(" \t\r\n");
      if (start == std::string_view::npos) break;
      requires_list.remove_prefix(start);
      std::size_t end = std::min(requires_list.find_first_of(" \t\r\n"), requires_list.size());
      if (!scope_.IsUnderstoodPrefix(requires_list.substr(0, end))) return false;
      any = true;
      requires_list.remove_prefix(end);
    }
    return any;
  }

  // Word 2003 XML: comments and deletions are annotations with content of their own.
  bool EnterAnnotation(pugi::xml_node element, std::string_view local) {
    if (local != "annotation") return true;
    std::string_view type = AttributeValue(element, "type");
    return type != "Word.Comment" && type != "Word.Deletion";
  }

  const ReadLimits& limits_;
  bool trim_unpreserved_space_;
  NamespaceScope& scope_;
  std::string& text_;
  std::size_t last_paragraph_end_ = std::string::npos;
  bool hidden_run_ = false;
  std::vector<bool> fields_;  // per open field: still in its code
  std::size_t fields_in_code_ = 0;
  bool fields_too_deep_ = false;
  std::vector<bool> alternate_taken_;
};

}  // namespace

// A document has one body; should a damaged one have several, all are read, each as if
// alone.
ReadResult OoxmlDocumentText(pugi::xml_node document, const ReadLimits& limits,
                             std::size_t xml_bytes) {
  NamespaceScope scope;
  scope.DeclareAncestorsOf(document);
  bool word_2003 = scope.Resolve(document.name()).local == "wordDocument";
  std::string text;
  text.reserve(std::min(xml_bytes, limits.max_text_bytes));
  for (pugi::xml_node body = FindChildIn(scope, document, XmlNamespace::kWord, "body"); body;
       body = body.next_sibling()) {
    std::size_t outer = scope.size();
    scope.Enter(body, 0);
    if (scope.Resolve(body.name()).Is(XmlNamespace::kWord, "body")) {
      OoxmlTextVisitor visitor(limits, !word_2003, scope, text);
      if (!WalkXmlTree(body, visitor, scope, limits.max_nesting_depth))
        return ReadResult::Failure("document nested too deeply");
      if (visitor.fields_too_deep()) return ReadResult::Failure("fields nested too deeply");
    }
    scope.Truncate(outer);
  }
  if (text.size() > limits.max_text_bytes) return ReadResult::Failure(TextTooLargeReason(limits));
  return ReadResult::Text(std::move(text));
}

}  // namespace quillomar
