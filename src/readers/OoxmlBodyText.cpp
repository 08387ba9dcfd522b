// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a WordprocessingML body as it is parsed and keeps the text of the main story,
// element by element.
#include "readers/OoxmlBodyText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "readers/TextEncoding.h"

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

char32_t HexCodePoint(std::string_view hex) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (error != std::errc() || end != hex.data() + hex.size() || value == 0) return 0xFFFD;
  return static_cast<char32_t>(value);
}

// Reads the w:body elements below a w:document (Office Open XML) or w:wordDocument (Word
// 2003 XML) element at `document_depth`; each body is read as if alone.
class OoxmlDocumentSink : public TextSink {
 public:
  OoxmlDocumentSink(const ReadLimits& limits, std::size_t document_depth, std::size_t xml_bytes)
      : limits_(limits), document_depth_(document_depth) {
    text_.reserve(std::min(xml_bytes, limits.max_text_bytes));
  }

  XmlEnter Enter(const XmlStartTag& tag, const XmlName& name, std::size_t depth) override {
    if (!failure_.empty()) return XmlEnter::kSkip;
    if (depth == document_depth_) {
      trim_unpreserved_space_ = name.local != "wordDocument";
      return XmlEnter::kDescend;
    }
    if (depth == document_depth_ + 1) {
      if (!name.Is(XmlNamespace::kWord, "body")) return XmlEnter::kSkip;
      StartBody();
      return XmlEnter::kDescend;
    }
    if (peek_depth_ != 0) return Peek(tag, name, depth);
    if (depth - document_depth_ - 1 > limits_.max_nesting_depth) {
      failure_ = "document nested too deeply";
      return XmlEnter::kSkip;
    }
    if (text_.size() > limits_.max_text_bytes) return XmlEnter::kSkip;
    switch (name.ns) {
      case XmlNamespace::kWord:
        return EnterWordElement(tag, name, depth);
      case XmlNamespace::kMath:
        return name.local == "t" ? EnterText(tag) : XmlEnter::kDescend;
      case XmlNamespace::kWordSymbolExtension:
        if (name.local == "symEx") AppendSymbol(tag);
        return XmlEnter::kSkip;
      case XmlNamespace::kMarkupCompatibility:
        return EnterAlternateContent(tag, name.local);
      case XmlNamespace::kAml:
        return EnterAnnotation(tag, name.local);
      default:
        return XmlEnter::kDescend;
    }
  }

  void Exit(XmlNamespace ns, std::string_view local, std::size_t depth) override {
    if (peek_depth_ != 0) {
      if (depth == peek_depth_) peek_depth_ = 0;
      return;
    }
    if (depth == document_depth_ + 1) {
      if (failure_.empty() && fields_too_deep_) failure_ = "fields nested too deeply";
      return;
    }
    if (depth <= document_depth_) return;
    if (in_text_) {
      EndText();
      return;
    }
    if (ns == XmlNamespace::kMarkupCompatibility) {
      if (local == "AlternateContent") alternate_taken_.pop_back();
      return;
    }
    if (ns != XmlNamespace::kWord) return;
    switch (ClassifyWordElement(local)) {
      case WordElement::kParagraph: {
        bool mark_deleted = paragraphs_.back().mark_deleted;
        paragraphs_.pop_back();
        if (mark_deleted) break;
        text_ += '\r';
        last_paragraph_end_ = text_.size();
        break;
      }
      case WordElement::kRun:
        hidden_run_ = false;
        run_depth_ = kNoDepth;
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

  void Text(std::string_view text) override {
    if (in_text_) text_.append(text);  // text is read only from w:t and m:t
  }

  ReadResult Result() override {
    if (!failure_.empty()) return ReadResult::Failure(failure_);
    if (text_.size() > limits_.max_text_bytes)
      return ReadResult::Failure(TextTooLargeReason(limits_));
    return ReadResult::Text(std::move(text_));
  }

 private:
  void StartBody() {
    last_paragraph_end_ = std::string::npos;
    hidden_run_ = false;
    fields_.clear();
    fields_in_code_ = 0;
    fields_too_deep_ = false;
    alternate_taken_.clear();
    paragraphs_.clear();
    run_depth_ = kNoDepth;
  }

  bool Shown() const { return !hidden_run_ && fields_in_code_ == 0; }

  void Append(char c) {
    if (Shown()) text_ += c;
  }

  // A w:t or m:t: its own text follows. White space at either end counts only when marked
  // xml:space="preserve" (Word 2003 XML kept it always).
  XmlEnter EnterText(const XmlStartTag& tag) {
    if (!Shown()) return XmlEnter::kSkip;
    in_text_ = true;
    text_start_ = text_.size();
    trim_text_ = trim_unpreserved_space_ && tag.ExactAttribute("xml:space") != "preserve";
    return XmlEnter::kTextOnly;
  }

  void EndText() {
    in_text_ = false;
    if (!trim_text_ || text_.size() == text_start_) return;
    TrimFrom(text_start_);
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

  void AppendSymbol(const XmlStartTag& tag) {
    if (Shown()) AppendUtf8(text_, HexCodePoint(tag.Attribute("char")));
  }

  XmlEnter EnterWordElement(const XmlStartTag& tag, const XmlName& name, std::size_t depth) {
    switch (ClassifyWordElement(name.local)) {
      case WordElement::kParagraph:
        paragraphs_.push_back({depth, false});
        return XmlEnter::kDescend;
      case WordElement::kDescend:
      case WordElement::kTableRow:
      case WordElement::kTableCell:
        return XmlEnter::kDescend;
      case WordElement::kSkip:
        return PeekIntoProperties(tag, name, depth);
      case WordElement::kRun:
        hidden_run_ = false;
        run_depth_ = depth;
        return XmlEnter::kDescend;
      case WordElement::kText:
        return EnterText(tag);
      case WordElement::kTab:
        Append('\t');
        return XmlEnter::kSkip;
      case WordElement::kBreak:
        Append('\r');
        return XmlEnter::kSkip;
      case WordElement::kNoBreakHyphen:
        Append('-');
        return XmlEnter::kSkip;
      case WordElement::kSoftHyphen:
        return XmlEnter::kSkip;
      case WordElement::kSymbol:
        AppendSymbol(tag);
        return XmlEnter::kSkip;
      case WordElement::kFieldChar:
        OnFieldChar(tag.Attribute("fldCharType"));
        return XmlEnter::kSkip;
    }
    return XmlEnter::kDescend;
  }

  // Properties skipped for their text may still say something: a run's first child
  // w:rPr holding w:vanish hides the run; a paragraph's first child w:pPr whose w:rPr
  // holds w:del deletes the paragraph mark. They are looked into without being read.
  XmlEnter PeekIntoProperties(const XmlStartTag& tag, const XmlName& name, std::size_t depth) {
    if (!tag.first_child()) return XmlEnter::kSkip;
    if (name.local == "rPr" && run_depth_ != kNoDepth && depth == run_depth_ + 1) {
      peek_ = PeekKind::kRunProperties;
    } else if (name.local == "pPr" && !paragraphs_.empty() &&
               depth == paragraphs_.back().depth + 1) {
      peek_ = PeekKind::kParagraphProperties;
    } else {
      return XmlEnter::kSkip;
    }
    peek_depth_ = depth;
    peek_found_ = false;
    return XmlEnter::kDescend;
  }

  XmlEnter Peek(const XmlStartTag& tag, const XmlName& name, std::size_t depth) {
    if (depth != peek_depth_ + 1 &&
        !(peek_ == PeekKind::kParagraphMarkProperties && depth == peek_depth_ + 2))
      return XmlEnter::kSkip;
    switch (peek_) {
      case PeekKind::kRunProperties:
        if (name.local == "vanish" && !peek_found_) {
          peek_found_ = true;
          hidden_run_ = IsOn(tag.Attribute("val"));
        }
        return XmlEnter::kSkip;
      case PeekKind::kParagraphProperties:
        if (name.local == "rPr" && !peek_found_) {
          peek_found_ = true;
          peek_ = PeekKind::kParagraphMarkProperties;
          return XmlEnter::kDescend;
        }
        return XmlEnter::kSkip;
      case PeekKind::kParagraphMarkProperties:
        if (depth == peek_depth_ + 2 && name.local == "del") paragraphs_.back().mark_deleted = true;
        return XmlEnter::kSkip;
    }
    return XmlEnter::kSkip;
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
  XmlEnter EnterAlternateContent(const XmlStartTag& tag, std::string_view local) {
    if (local == "AlternateContent") {
      alternate_taken_.push_back(false);
      return XmlEnter::kDescend;
    }
    if (alternate_taken_.empty() || alternate_taken_.back()) return XmlEnter::kSkip;
    bool take = local == "Fallback" || (local == "Choice" && RequiresUnderstood(tag));
    if (take) alternate_taken_.back() = true;
    return take ? XmlEnter::kDescend : XmlEnter::kSkip;
  }

  // The prefixes are resolved against the choice's own bindings.
  static bool RequiresUnderstood(const XmlStartTag& choice) {
    std::string_view requires_list = choice.Attribute("Requires");
    bool any = false;
    while (!requires_list.empty()) {
      std::size_t start = requires_list.find_first_not_of(" \t\r\n");
      if (start == std::string_view::npos) break;
      requires_list.remove_prefix(start);
      std::size_t end = std::min(requires_list.find_first_of(" \t\r\n"), requires_list.size());
      if (!choice.scope().IsUnderstoodPrefix(requires_list.substr(0, end))) return false;
      any = true;
      requires_list.remove_prefix(end);
    }
    return any;
  }

  // Word 2003 XML: comments and deletions are annotations with content of their own.
  static XmlEnter EnterAnnotation(const XmlStartTag& tag, std::string_view local) {
    if (local != "annotation") return XmlEnter::kDescend;
    std::string_view type = tag.Attribute("type");
    return type != "Word.Comment" && type != "Word.Deletion" ? XmlEnter::kDescend : XmlEnter::kSkip;
  }

  enum class PeekKind { kRunProperties, kParagraphProperties, kParagraphMarkProperties };
  static constexpr std::size_t kNoDepth = static_cast<std::size_t>(-1);

  const ReadLimits& limits_;
  std::size_t document_depth_;
  bool trim_unpreserved_space_ = true;
  std::string text_;
  std::string failure_;
  std::size_t last_paragraph_end_ = std::string::npos;
  bool hidden_run_ = false;
  std::size_t run_depth_ = kNoDepth;  // the open run's, while its first child may come
  struct OpenParagraph {
    std::size_t depth;
    bool mark_deleted;
  };
  std::vector<OpenParagraph> paragraphs_;
  std::vector<bool> fields_;  // per open field: still in its code
  std::size_t fields_in_code_ = 0;
  bool fields_too_deep_ = false;
  std::vector<bool> alternate_taken_;
  bool in_text_ = false;  // inside a shown w:t or m:t
  bool trim_text_ = false;
  std::size_t text_start_ = 0;
  PeekKind peek_ = PeekKind::kRunProperties;
  std::size_t peek_depth_ = 0;  // 0: not looking into properties
  bool peek_found_ = false;
};

}  // namespace

std::unique_ptr<TextSink> NewOoxmlDocumentSink(const ReadLimits& limits, std::size_t document_depth,
                                               std::size_t xml_bytes) {
  return std::make_unique<OoxmlDocumentSink>(limits, document_depth, xml_bytes);
}

}  // namespace quillomar
