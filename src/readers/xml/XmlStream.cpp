// SPDX-License-Identifier: GPL-3.0-or-later
// expat's events turned into the readers' view: elements resolved against their bindings,
// skipped subtrees never reported, and text pieces kept or dropped exactly as the tree
// readers kept them.
#include "readers/xml/XmlStream.h"

#include "readers/xml/XmlQuickScan.h"

#include <expat.h>

#include <cctype>
#include <exception>
#include <memory>
#include <new>
#include <vector>

namespace quillomar {
namespace {

bool IsAllSpace(std::string_view text) {
  for (char c : text)
    if (!IsXmlSpace(c)) return false;
  return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The part of a qualified name after its first colon, found without a library call:
// element names are mostly a few characters long.
std::string_view LocalPart(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i)
    if (name[i] == ':') return name.substr(i + 1);
  return name;
}

// The encoding to read the XML in: a byte-order mark or the UTF-16 form of "<?", else
// Latin-1 when the declaration names it, else UTF-8 whatever else the declaration says
// (documents that declare a code page they do not use are read as the tree readers did).
const char* EncodingOf(std::string_view xml) {
  auto starts = [&](std::string_view prefix) { return xml.starts_with(prefix); };
  if (starts("\xEF\xBB\xBF")) return "UTF-8";
  if (starts("\xFE\xFF") || starts(std::string_view("\0<\0?", 4))) return "UTF-16BE";
  if (starts("\xFF\xFE") || starts(std::string_view("<\0?\0", 4))) return "UTF-16LE";
  if (starts("<?xml")) {
    std::string_view declaration = xml.substr(0, xml.find("?>"));
    std::size_t at = declaration.find("encoding");
    if (at != std::string_view::npos) {
      std::size_t open = declaration.find_first_of("\"'", at);
      std::size_t close = open == std::string_view::npos
                              ? std::string_view::npos
                              : declaration.find(declaration[open], open + 1);
      if (close != std::string_view::npos) {
        std::string_view name = declaration.substr(open + 1, close - open - 1);
        if (EqualsIgnoringCase(name, "latin1") || EqualsIgnoringCase(name, "iso-8859-1"))
          return "ISO-8859-1";
      }
    }
  }
  return "UTF-8";
}

class StreamParser : public XmlEvents {
 public:
  StreamParser(std::string_view xml, WhiteSpaceText white_space, XmlSink& sink)
      : xml_(xml), white_space_(white_space), sink_(&sink) {}
  // The sink is chosen at the document element; none is chosen when `choose` gives null.
  StreamParser(std::string_view xml, WhiteSpaceText white_space, const TextSinkChooser& choose)
      : xml_(xml), white_space_(white_space), choose_(&choose) {}

  TextSink* chosen() { return chosen_.get(); }

  // The quick reading: false when it left the document to expat (Run), the sink then
  // holding a partial reading to discard.
  bool RunQuick() { return QuickScanXml(xml_, *this); }

  std::string Run() {
    const char* encoding = EncodingOf(xml_);
    raw_utf8_ = std::string_view(encoding) == "UTF-8";
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> owner(XML_ParserCreate(encoding),
                                                                       XML_ParserFree);
    XML_Parser parser = owner.get();
    if (!parser) throw std::bad_alloc();
    parser_ = parser;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    XML_SetCdataSectionHandler(parser, OnCdataStart, OnCdataEnd);
    XML_SetCommentHandler(parser, OnComment);
    XML_SetProcessingInstructionHandler(parser, OnProcessingInstruction);
    XML_SetEntityDeclHandler(parser, OnEntityDeclaration);
    std::string failure;
    // In pieces: expat copies what it is given into a buffer of its own, which then
    // holds one piece (or the longest token) rather than a second copy of the document.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string_view rest = xml_;
    bool parsed = true;
    do {
      std::string_view piece = rest.substr(0, kPiece);
      rest.remove_prefix(piece.size());
      parsed = XML_Parse(parser, piece.data(), static_cast<int>(piece.size()), rest.empty()) ==
               XML_STATUS_OK;
    } while (parsed && !rest.empty());
    if (error_) std::rethrow_exception(error_);  // out of memory in a handler
    if (!parsed) {
      failure = refusal_.empty() ? std::string("damaged document: not well-formed XML (") +
                                       XML_ErrorString(XML_GetErrorCode(parser)) + " at byte " +
                                       std::to_string(XML_GetCurrentByteIndex(parser)) + ")"
                                 : refusal_;
    }
    return failure;
  }

 private:
  enum class Next { kStartTag, kEndTag, kOther };

  // An entered element. Its local name is not kept: the end tag repeats the start's name.
  struct Open {
    XmlEnter how = XmlEnter::kDescend;
    XmlNamespace ns = XmlNamespace::kOther;
    bool has_child_node = false;  // an element, CDATA section or text piece not its first
    bool has_first_text = false;
    std::size_t outer_bindings = 0;
  };

  static StreamParser& Self(void* data) { return *static_cast<StreamParser*>(data); }

  // Runs a handler's work; an exception stops the parser and is thrown again after it,
  // never through expat's own frames.
  template <class Work>
  static void Guarded(void* data, Work work) {
    StreamParser& self = Self(data);
    if (self.error_) return;
    try {
      work(self);
    } catch (...) {
      self.error_ = std::current_exception();
      XML_StopParser(self.parser_, XML_FALSE);
    }
  }

  bool Reading() const { return skipped_levels_ == 0 && depth_ > 0; }

  // Text arrives in pieces that run up to the next markup. A white-space-only piece counts
  // everywhere, or only as the whole content of an element: such a piece waits for the
  // markup that ends it; any other piece goes to the sink at once.
  void AddText(std::string_view text, bool reference) {
    if (in_piece_ && piece_counts_) {
      sink_->Text(text);
      return;
    }
    in_piece_ = true;
    if (white_space_ == WhiteSpaceText::kAll || reference || !IsAllSpace(text)) {
      CountPiece();
      if (!waiting_space_.empty()) sink_->Text(waiting_space_);
      waiting_space_.clear();
      sink_->Text(text);
      return;
    }
    waiting_space_.append(text);
  }

  void EndTextPiece(Next next) {
    if (!in_piece_) return;
    if (!piece_counts_ && next == Next::kEndTag && !open_[depth_ - 1].has_child_node) {
      CountPiece();
      sink_->Text(waiting_space_);
    }
    waiting_space_.clear();
    in_piece_ = piece_counts_ = false;
  }

  // The first piece of an element's content is its own text; later ones are child nodes.
  void CountPiece() {
    piece_counts_ = true;
    Open& top = open_[depth_ - 1];
    if (top.has_child_node || top.has_first_text)
      top.has_child_node = true;
    else
      top.has_first_text = true;
  }

  void StartElement(const char* name, const char** attributes) override {
    if (skipped_levels_ > 0) {
      ++skipped_levels_;
      return;
    }
    bool first_child = true;
    if (depth_ > 0) {
      EndTextPiece(Next::kStartTag);
      Open& parent = open_[depth_ - 1];
      first_child = !parent.has_child_node;
      parent.has_child_node = true;
      if (parent.how == XmlEnter::kTextOnly) {
        skipped_levels_ = 1;
        return;
      }
    }
    std::size_t outer = scope_.size();
    if (attributes[0]) scope_.Enter(attributes);
    XmlName resolved = scope_.Resolve(name);
    if (depth_ == 0 && choose_) Choose(resolved);
    XmlStartTag tag(name, attributes, scope_, first_child);
    XmlEnter how = sink_ ? sink_->Enter(tag, resolved, depth_) : XmlEnter::kSkip;
    if (how == XmlEnter::kSkip) {
      if (scope_.size() != outer) scope_.Truncate(outer);
      skipped_levels_ = 1;
      return;
    }
    if (open_.size() <= depth_) open_.resize(depth_ + 1);
    Open& open = open_[depth_++];
    open.how = how;
    open.ns = resolved.ns;
    open.has_child_node = open.has_first_text = false;
    open.outer_bindings = outer;
  }

  void EndElement(std::string_view name) override {
    if (skipped_levels_ > 0) {
      --skipped_levels_;
      return;
    }
    EndTextPiece(Next::kEndTag);
    Open& open = open_[--depth_];
    sink_->Exit(open.ns, LocalPart(name), depth_);
    if (scope_.size() != open.outer_bindings) scope_.Truncate(open.outer_bindings);
  }

  void CharacterData(std::string_view text, bool reference) override {
    if (!Reading()) return;
    if (in_cdata_)
      cdata_.append(text);
    else
      AddText(text, reference);
  }

  void CdataSection(std::string_view text) override {
    CdataStart();
    if (!text.empty()) CharacterData(text, false);
    CdataEnd();
  }

  void CdataStart() {
    if (!Reading()) return;
    EndTextPiece(Next::kOther);
    in_cdata_ = true;
    cdata_.clear();
  }

  void CdataEnd() {
    if (!Reading()) return;
    in_cdata_ = false;
    open_[depth_ - 1].has_child_node = true;
    sink_->Text(cdata_);
  }

  void Markup() override {
    if (Reading()) EndTextPiece(Next::kOther);
  }

  static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    Guarded(data, [&](StreamParser& self) { self.StartElement(name, attributes); });
  }

  static void OnEnd(void* data, const XML_Char* name) {
    Guarded(data, [&](StreamParser& self) { self.EndElement(name); });
  }

  void Choose(const XmlName& root) {
    chosen_ = (*choose_)(root);
    sink_ = chosen_.get();
  }

  // Text as written: expat reports each run of characters, line end and reference on its
  // own, with the place in the document it came from. Runs and line ends are taken from
  // the document as written (expat would turn CR LF into LF), references as decoded.
  static void OnText(void* data, const XML_Char* text, int length) {
    Guarded(data, [&](StreamParser& self) {
      if (!self.Reading()) return;
      std::string_view piece(text, static_cast<std::size_t>(length));
      bool reference = false;
      if (self.raw_utf8_) {
        auto at = static_cast<std::size_t>(XML_GetCurrentByteIndex(self.parser_));
        auto count = static_cast<std::size_t>(XML_GetCurrentByteCount(self.parser_));
        if (at < self.xml_.size() && self.xml_[at] == '&')
          reference = true;
        else if (count > 0 && at + count <= self.xml_.size())
          piece = self.xml_.substr(at, count);
      }
      self.CharacterData(piece, reference);
    });
  }

  static void OnCdataStart(void* data) {
    Guarded(data, [&](StreamParser& self) { self.CdataStart(); });
  }

  static void OnCdataEnd(void* data) {
    Guarded(data, [&](StreamParser& self) { self.CdataEnd(); });
  }

  static void OnComment(void* data, const XML_Char*) {
    Guarded(data, [&](StreamParser& self) { self.Markup(); });
  }

  static void OnProcessingInstruction(void* data, const XML_Char*, const XML_Char*) {
    Guarded(data, [&](StreamParser& self) { self.Markup(); });
  }

  static void OnEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                  const XML_Char*, const XML_Char*, const XML_Char*,
                                  const XML_Char*) {
    StreamParser& self = Self(data);
    self.refusal_ = "damaged document: XML that declares entities";
    XML_StopParser(self.parser_, XML_FALSE);
  }

  std::string_view xml_;
  WhiteSpaceText white_space_;
  XmlSink* sink_ = nullptr;  // null until chosen, and when none reads the document
  const TextSinkChooser* choose_ = nullptr;
  std::unique_ptr<TextSink> chosen_;
  XML_Parser parser_ = nullptr;
  bool raw_utf8_ = false;
  NamespaceScope scope_;
  std::vector<Open> open_;  // the entered elements, depth_ of them in use
  std::size_t depth_ = 0;
  std::size_t skipped_levels_ = 0;  // inside a skipped element: how deep
  bool in_piece_ = false;           // text has come since the last markup
  bool piece_counts_ = false;       // and it counts (went to the sink)
  std::string waiting_space_;       // white space that counts only if an end tag follows
  bool in_cdata_ = false;
  std::string cdata_;
  std::string refusal_;
  std::exception_ptr error_;
};

class RootChildrenSink : public XmlSink {
 public:
  explicit RootChildrenSink(const std::function<void(const XmlStartTag&)>& visit) : visit_(visit) {}
  XmlEnter Enter(const XmlStartTag& tag, const XmlName&, std::size_t depth) override {
    if (depth == 0) return XmlEnter::kDescend;
    visit_(tag);
    return XmlEnter::kSkip;
  }
  void Exit(XmlNamespace, std::string_view, std::size_t) override {}
  void Text(std::string_view) override {}

 private:
  const std::function<void(const XmlStartTag&)>& visit_;
};

}  // namespace

std::string StreamRootChildren(std::string_view xml,
                               const std::function<void(const XmlStartTag&)>& visit) {
  RootChildrenSink sink(visit);
  return StreamXml(xml, WhiteSpaceText::kOnlyChild, sink);
}

ReadResult StreamDocument(std::string_view xml, WhiteSpaceText white_space,
                          const TextSinkChooser& choose,
                          const std::function<ReadResult()>& unread) {
  {
    StreamParser quick(xml, white_space, choose);
    if (quick.RunQuick()) return quick.chosen() ? quick.chosen()->Result() : unread();
  }
  // Anything the quick reading leaves is read again from the start with a fresh sink.
  StreamParser parser(xml, white_space, choose);
  std::string failure = parser.Run();
  if (!failure.empty()) return ReadResult::Failure(failure);
  return parser.chosen() ? parser.chosen()->Result() : unread();
}

std::string_view XmlStartTag::Attribute(std::string_view local) const {
  for (const char** attribute = attributes_; attribute[0]; attribute += 2)
    if (LocalName(attribute[0]) == local) return attribute[1];
  return {};
}

std::string_view XmlStartTag::ExactAttribute(std::string_view qualified) const {
  for (const char** attribute = attributes_; attribute[0]; attribute += 2)
    if (qualified == attribute[0]) return attribute[1];
  return {};
}

std::string StreamXml(std::string_view xml, WhiteSpaceText white_space, XmlSink& sink) {
  return StreamParser(xml, white_space, sink).Run();
}

bool QuickStreamXml(std::string_view xml, WhiteSpaceText white_space, XmlSink& sink) {
  return StreamParser(xml, white_space, sink).RunQuick();
}

}  // namespace quillomar
