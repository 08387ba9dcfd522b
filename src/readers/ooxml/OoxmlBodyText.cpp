// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a WordprocessingML body as it is parsed and keeps the text of the main story,
// element by element.
#include "readers/ooxml/OoxmlBodyText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "readers/encoding/TextEncoding.h"
#include "readers/xml/XmlStream.h"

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

bool IsOn(std::string_view toggle) {
  return toggle != "0" && toggle != "false" && toggle != "off";
}

enum class PeekKind { kRunProperties, kParagraphProperties, kParagraphMarkProperties };
constexpr std::size_t kNoDepth = static_cast<std::size_t>(-1);

char32_t HexCodePoint(std::string_view hex) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (error != std::errc() || end != hex.data() + hex.size() || value == 0) return 0xFFFD;
  return static_cast<char32_t>(value);
}

// Where a story other than the main one starts, when every story is read: its kind, or
// kMute for a drawing, whose text comes only from the text boxes inside it.
enum class StoryStart { kNone, kMute, kStory };

bool IsSeparatorNote(const XmlStartTag& tag) {
  std::string_view type = tag.Attribute("type");
  return type == "separator" || type == "continuationSeparator" || type == "continuationNotice";
}

// What the sink's document element holds: a body, or stories of a package part.
enum class WordRoot { kDocument, kStoriesPart };

// Reads the w:body elements below a w:document (Office Open XML) or w:wordDocument (Word
// 2003 XML) element at `document_depth`, each body as if alone; or the stories of a
// header, footer, notes or comments part. A story met inside another (a note in a run, a
// text box in a drawing) suspends the outer story's state on a stack, not by recursion,
// and is read into a buffer of its own that joins its kind's text when it ends.
class OoxmlDocumentSink : public TextSink {
 public:
  OoxmlDocumentSink(const ReadLimits& limits, WordRoot root, std::size_t document_depth,
                    std::size_t xml_bytes, WordStories* stories)
      : limits_(limits),
        root_(root),
        document_depth_(document_depth),
        all_stories_(limits.parts == DocumentParts::kAll),
        external_stories_(stories) {
    if (root == WordRoot::kStoriesPart) story_.mute = true;  // until a story starts
    story_.text.reserve(std::min(xml_bytes, limits.max_text_bytes));
  }

  XmlEnter Enter(const XmlStartTag& tag, const XmlName& name, std::size_t depth) override {
    if (!failure_.empty()) return XmlEnter::kSkip;
    if (depth == document_depth_) return EnterRoot(name, depth);
    if (depth == document_depth_ + 1 && root_ == WordRoot::kDocument) {
      if (!name.Is(XmlNamespace::kWord, "body")) return XmlEnter::kSkip;
      StartBody();
      return XmlEnter::kDescend;
    }
    if (story_.peek_depth != 0) return Peek(tag, name, depth);
    bool in_main = InMainStory();
    if (depth - document_depth_ - 1 > limits_.max_nesting_depth) {
      // Too deep inside a story other than the main one: that element alone is left out.
      if (in_main) failure_ = "document nested too deeply";
      return XmlEnter::kSkip;
    }
    if (in_main ? story_.text.size() > limits_.max_text_bytes : OverBudget())
      return XmlEnter::kSkip;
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
        return EnterAnnotation(tag, name.local, depth);
      default:
        return XmlEnter::kDescend;
    }
  }

  void Exit(XmlNamespace ns, std::string_view local, std::size_t depth) override {
    if (!suspended_.empty() && depth == story_.root_depth) {
      EndStory();
      return;
    }
    if (story_.peek_depth != 0) {
      if (depth == story_.section_depth) story_.section_depth = kNoDepth;
      if (depth == story_.peek_depth) story_.peek_depth = 0;
      return;
    }
    if (depth == document_depth_ + 1 && root_ == WordRoot::kDocument) {
      if (failure_.empty() && story_.fields_too_deep) failure_ = "fields nested too deeply";
      return;
    }
    if (depth <= document_depth_) return;
    if (story_.in_text) {
      EndText();
      return;
    }
    if (ns == XmlNamespace::kMarkupCompatibility) {
      if (local == "AlternateContent") alternate_taken_.pop_back();
      return;
    }
    if (ns != XmlNamespace::kWord) return;
    std::string& text = story_.text;
    switch (ClassifyWordElement(local)) {
      case WordElement::kParagraph: {
        bool mark_deleted = story_.paragraphs.back().mark_deleted;
        story_.paragraphs.pop_back();
        if (mark_deleted) break;
        text += '\r';
        story_.last_paragraph_end = text.size();
        break;
      }
      case WordElement::kRun:
        story_.hidden_run = false;
        story_.run_depth = kNoDepth;
        break;
      case WordElement::kTableCell:
        // The cell's last paragraph mark is its end mark; a cell without one still ends.
        if (text.size() != story_.last_paragraph_end) text += '\r';
        break;
      case WordElement::kTableRow:
        text += '\r';
        break;  // the row's end mark
      default:
        break;
    }
  }

  void Text(std::string_view text) override {
    if (story_.in_text) story_.text.append(text);  // text is read only from w:t and m:t
  }

  ReadResult Result() override {
    if (!failure_.empty()) return ReadResult::Failure(failure_);
    if (root_ == WordRoot::kStoriesPart) {
      AddStoriesTo(*external_stories_);
      return ReadResult::Text({});
    }
    if (story_.text.size() > limits_.max_text_bytes)
      return ReadResult::Failure(TextTooLargeReason(limits_));
    if (external_stories_) {
      AddStoriesTo(*external_stories_);
      return ReadResult::Text(std::move(story_.text));
    }
    if (!all_stories_) return ReadResult::Text(std::move(story_.text));
    return ReadResult::Text(JoinStories(std::move(story_.text), stories_, limits_));
  }

 private:
  // What is read of one story, suspended while a story inside it is read.
  struct StoryState {
    std::string text;
    std::optional<WordStory> kind;  // none: the main story, or a drawing (mute)
    bool mute = false;              // nothing of it is text (a drawing, a part's root)
    std::size_t root_depth = kNoDepth;
    std::size_t last_paragraph_end = std::string::npos;
    bool hidden_run = false;
    std::size_t run_depth = kNoDepth;  // the open run's, while its first child may come
    struct OpenParagraph {
      std::size_t depth;
      bool mark_deleted;
    };
    std::vector<OpenParagraph> paragraphs;
    std::vector<bool> fields;  // per open field: still in its code
    std::size_t fields_in_code = 0;
    bool fields_too_deep = false;
    bool in_text = false;  // inside a shown w:t or m:t
    bool trim_text = false;
    std::size_t text_start = 0;
    PeekKind peek = PeekKind::kRunProperties;
    std::size_t peek_depth = 0;  // 0: not looking into properties
    bool peek_found = false;
    std::size_t section_depth = kNoDepth;  // inside section properties, while peeking
  };

  XmlEnter EnterRoot(const XmlName& name, std::size_t depth) {
    if (root_ == WordRoot::kDocument) {
      trim_unpreserved_space_ = name.local != "wordDocument";
      return XmlEnter::kDescend;
    }
    if (name.ns != XmlNamespace::kWord) return XmlEnter::kSkip;
    if (name.local == "hdr" || name.local == "ftr")
      return StartStory(WordStory::kHeaderFooter, depth);
    return name.local == "footnotes" || name.local == "endnotes" || name.local == "comments"
               ? XmlEnter::kDescend
               : XmlEnter::kSkip;
  }

  void StartBody() {
    story_.last_paragraph_end = std::string::npos;
    story_.hidden_run = false;
    story_.fields.clear();
    story_.fields_in_code = 0;
    story_.fields_too_deep = false;
    alternate_taken_.clear();
    story_.paragraphs.clear();
    story_.run_depth = kNoDepth;
  }

  bool InMainStory() const { return suspended_.empty() && root_ == WordRoot::kDocument; }

  // The main text keeps its own bound, whatever the other stories take.
  bool OverBudget() const {
    return suspended_bytes_ + stories_.bytes() + story_.text.size() > limits_.max_text_bytes;
  }

  bool Shown() const { return !story_.hidden_run && story_.fields_in_code == 0 && !story_.mute; }

  void Append(char c) {
    if (Shown()) story_.text += c;
  }

  // Another story starts at this element: the current one waits on the stack.
  XmlEnter StartStory(std::optional<WordStory> kind, std::size_t depth) {
    suspended_bytes_ += story_.text.size();
    suspended_.push_back(std::move(story_));
    story_ = StoryState{};
    story_.kind = kind;
    story_.mute = !kind;
    story_.root_depth = depth;
    return XmlEnter::kDescend;
  }

  // The story joins its kind's text, if it still fits, after an empty paragraph and ended
  // by a paragraph mark: a finder that lets a number go on over one line break (a break
  // in a table cell) still cannot run a number from one story into the next.
  void EndStory() {
    StoryState done = std::move(story_);
    story_ = std::move(suspended_.back());
    suspended_.pop_back();
    suspended_bytes_ -= story_.text.size();
    // Headers and shapes often hold only empty paragraphs: they would be blank lines.
    if (!done.kind || std::all_of(done.text.begin(), done.text.end(), IsXmlSpace)) return;
    if (done.text.back() != '\r') done.text += '\r';
    if (suspended_bytes_ + story_.text.size() + stories_.bytes() + 1 + done.text.size() >
        limits_.max_text_bytes)
      return;
    std::string& kind_text = stories_.texts[static_cast<std::size_t>(*done.kind)];
    kind_text += '\r';
    kind_text += done.text;
  }

  // Elements that hold a story of their own, when every story is read and the element is
  // not itself hidden or inside a field's code. Headers and footers are found by the
  // section properties (Word 2003 XML keeps them there).
  StoryStart StoryStartOf(const XmlStartTag& tag, std::string_view local, WordStory& kind) const {
    if (!all_stories_ || story_.hidden_run || story_.fields_in_code != 0) return StoryStart::kNone;
    if (local == "txbxContent") {
      kind = WordStory::kTextBox;
    } else if (local == "footnote" || local == "endnote") {
      if (IsSeparatorNote(tag)) return StoryStart::kNone;
      kind = local == "footnote" ? WordStory::kFootnote : WordStory::kEndnote;
    } else if (local == "comment") {
      kind = WordStory::kComment;
    } else if (local == "drawing" || local == "pict" || local == "object") {
      return StoryStart::kMute;
    } else {
      return StoryStart::kNone;
    }
    return StoryStart::kStory;
  }

  std::optional<XmlEnter> StartStoryAt(const XmlStartTag& tag, std::string_view local,
                                       std::size_t depth) {
    WordStory kind{};
    switch (StoryStartOf(tag, local, kind)) {
      case StoryStart::kStory:
        return StartStory(kind, depth);
      case StoryStart::kMute:
        return StartStory(std::nullopt, depth);
      case StoryStart::kNone:
        break;
    }
    return std::nullopt;
  }

  // A w:t or m:t: its own text follows. White space at either end counts only when marked
  // xml:space="preserve" (Word 2003 XML kept it always).
  XmlEnter EnterText(const XmlStartTag& tag) {
    if (!Shown()) return XmlEnter::kSkip;
    story_.in_text = true;
    story_.text_start = story_.text.size();
    story_.trim_text = trim_unpreserved_space_ && tag.ExactAttribute("xml:space") != "preserve";
    return XmlEnter::kTextOnly;
  }

  void EndText() {
    story_.in_text = false;
    if (!story_.trim_text || story_.text.size() == story_.text_start) return;
    TrimFrom(story_.text_start);
  }

  // Trims the white space at both ends of the text appended from `start` on, looking at
  // that text only: the text before may end in white space of its own, and scanning it
  // again for every element would make a run of space-only elements quadratic.
  void TrimFrom(std::size_t start) {
    std::string& text = story_.text;
    std::size_t end = text.size();
    while (end > start && IsXmlSpace(text[end - 1])) --end;
    text.resize(end);
    std::size_t first = start;
    while (first < end && IsXmlSpace(text[first])) ++first;
    text.erase(start, first - start);
  }

  void AppendSymbol(const XmlStartTag& tag) {
    if (Shown()) AppendUtf8(story_.text, HexCodePoint(tag.Attribute("char")));
  }

  XmlEnter EnterWordElement(const XmlStartTag& tag, const XmlName& name, std::size_t depth) {
    switch (ClassifyWordElement(name.local)) {
      case WordElement::kParagraph:
        story_.paragraphs.push_back({depth, false});
        return XmlEnter::kDescend;
      case WordElement::kDescend:
        if (all_stories_ && name.local == "comment")  // a comments part's comment
          return StartStoryAt(tag, name.local, depth).value_or(XmlEnter::kDescend);
        return XmlEnter::kDescend;
      case WordElement::kTableRow:
      case WordElement::kTableCell:
        return XmlEnter::kDescend;
      case WordElement::kSkip:
        if (auto entered = StartStoryAt(tag, name.local, depth)) return *entered;
        return PeekIntoProperties(tag, name, depth);
      case WordElement::kRun:
        story_.hidden_run = false;
        story_.run_depth = depth;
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
  // When every story is read, section properties name the headers and footers.
  XmlEnter PeekIntoProperties(const XmlStartTag& tag, const XmlName& name, std::size_t depth) {
    if (all_stories_ && name.local == "sectPr") {
      story_.peek = PeekKind::kParagraphProperties;
      story_.peek_depth = depth;
      story_.peek_found = true;
      story_.section_depth = depth;
      return XmlEnter::kDescend;
    }
    if (!tag.first_child()) return XmlEnter::kSkip;
    if (name.local == "rPr" && story_.run_depth != kNoDepth && depth == story_.run_depth + 1) {
      story_.peek = PeekKind::kRunProperties;
    } else if (name.local == "pPr" && !story_.paragraphs.empty() &&
               depth == story_.paragraphs.back().depth + 1) {
      story_.peek = PeekKind::kParagraphProperties;
    } else {
      return XmlEnter::kSkip;
    }
    story_.peek_depth = depth;
    story_.peek_found = false;
    return XmlEnter::kDescend;
  }

  XmlEnter Peek(const XmlStartTag& tag, const XmlName& name, std::size_t depth) {
    if (story_.section_depth != kNoDepth)
      return depth == story_.section_depth + 1 ? EnterSectionChild(tag, name, depth)
                                               : XmlEnter::kSkip;
    if (depth != story_.peek_depth + 1 &&
        !(story_.peek == PeekKind::kParagraphMarkProperties && depth == story_.peek_depth + 2))
      return XmlEnter::kSkip;
    if (all_stories_ && depth == story_.peek_depth + 1 && story_.peek != PeekKind::kRunProperties &&
        name.local == "sectPr") {
      story_.section_depth = depth;
      return XmlEnter::kDescend;
    }
    switch (story_.peek) {
      case PeekKind::kRunProperties:
        if (name.local == "vanish" && !story_.peek_found) {
          story_.peek_found = true;
          story_.hidden_run = IsOn(tag.Attribute("val"));
        }
        return XmlEnter::kSkip;
      case PeekKind::kParagraphProperties:
        if (name.local == "rPr" && !story_.peek_found) {
          story_.peek_found = true;
          story_.peek = PeekKind::kParagraphMarkProperties;
          return XmlEnter::kDescend;
        }
        return XmlEnter::kSkip;
      case PeekKind::kParagraphMarkProperties:
        if (depth == story_.peek_depth + 2 && name.local == "del")
          story_.paragraphs.back().mark_deleted = true;
        return XmlEnter::kSkip;
    }
    return XmlEnter::kSkip;
  }

  // A package's sections refer to their header and footer parts by relationship id; Word
  // 2003 XML holds the headers and footers themselves.
  XmlEnter EnterSectionChild(const XmlStartTag& tag, const XmlName& name, std::size_t depth) {
    if (name.ns != XmlNamespace::kWord) return XmlEnter::kSkip;
    if (name.local == "headerReference" || name.local == "footerReference") {
      if (InMainStory()) stories_.section_part_ids.emplace_back(tag.Attribute("id"));
      return XmlEnter::kSkip;
    }
    if (name.local == "hdr" || name.local == "ftr")
      return StartStory(WordStory::kHeaderFooter, depth);
    return XmlEnter::kSkip;
  }

  // Complex fields: begin, the field code, separate, the shown result, end. Fields nest;
  // text counts only when no open field is still in its code.
  void OnFieldChar(std::string_view type) {
    if (type == "begin") {
      if (story_.fields.size() >= limits_.max_nesting_depth) {
        story_.fields_too_deep = true;
        return;
      }
      story_.fields.push_back(true);
      ++story_.fields_in_code;
    } else if (type == "separate") {
      if (!story_.fields.empty() && story_.fields.back()) {
        story_.fields.back() = false;
        --story_.fields_in_code;
      }
    } else if (type == "end") {
      if (story_.fields.empty()) return;
      if (story_.fields.back()) --story_.fields_in_code;
      story_.fields.pop_back();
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

  // Word 2003 XML: comments and deletions are annotations with content of their own; a
  // comment is a story of its own when every story is read.
  XmlEnter EnterAnnotation(const XmlStartTag& tag, std::string_view local, std::size_t depth) {
    if (local != "annotation") return XmlEnter::kDescend;
    std::string_view type = tag.Attribute("type");
    if (type == "Word.Comment" && all_stories_ && !story_.hidden_run && story_.fields_in_code == 0)
      return StartStory(WordStory::kComment, depth);
    return type != "Word.Comment" && type != "Word.Deletion" ? XmlEnter::kDescend : XmlEnter::kSkip;
  }

  void AddStoriesTo(WordStories& out) {
    for (std::size_t kind = 0; kind < kWordStoryKinds; ++kind)
      out.texts[kind] += stories_.texts[kind];
    for (std::string& id : stories_.section_part_ids) out.section_part_ids.push_back(std::move(id));
  }

  const ReadLimits& limits_;
  WordRoot root_;
  std::size_t document_depth_;
  bool all_stories_;
  WordStories* external_stories_;
  bool trim_unpreserved_space_ = true;
  std::string failure_;
  std::vector<bool> alternate_taken_;
  StoryState story_;                   // the story being read
  std::vector<StoryState> suspended_;  // the stories it lies in, outermost first
  std::size_t suspended_bytes_ = 0;    // their text
  WordStories stories_;                // the other stories ended so far
};

}  // namespace

std::size_t WordStories::bytes() const {
  std::size_t total = 0;
  for (const std::string& text : texts) total += text.size();
  return total;
}

std::unique_ptr<TextSink> NewOoxmlDocumentSink(const ReadLimits& limits, std::size_t document_depth,
                                               std::size_t xml_bytes, WordStories* stories) {
  return std::make_unique<OoxmlDocumentSink>(limits, WordRoot::kDocument, document_depth, xml_bytes,
                                             stories);
}

std::unique_ptr<TextSink> NewOoxmlStoriesPartSink(const ReadLimits& limits, const XmlName& root,
                                                  WordStories* stories, std::size_t root_depth) {
  static constexpr std::string_view kRoots[] = {"hdr", "ftr", "footnotes", "endnotes", "comments"};
  if (root.ns != XmlNamespace::kWord ||
      std::find(std::begin(kRoots), std::end(kRoots), root.local) == std::end(kRoots))
    return nullptr;
  return std::make_unique<OoxmlDocumentSink>(limits, WordRoot::kStoriesPart, root_depth, 0,
                                             stories);
}

std::string JoinStories(std::string main_text, const WordStories& stories,
                        const ReadLimits& limits) {
  std::string text = std::move(main_text);
  bool mark_added = false;
  for (const std::string& story : stories.texts) {
    if (story.empty()) continue;
    bool needs_mark = !mark_added && !text.empty() && text.back() != '\r';
    if (text.size() + needs_mark + story.size() > limits.max_text_bytes) continue;
    if (needs_mark) text += '\r';
    mark_added = true;
    text += story;
  }
  return text;
}

}  // namespace quillomar
