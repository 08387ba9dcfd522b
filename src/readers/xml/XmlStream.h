// SPDX-License-Identifier: GPL-3.0-or-later
// Streaming XML reading (a quick scan of its own for plain UTF-8 XML, else expat): the
// readers see each element as it is parsed and keep only their text, so memory stays
// near the XML itself plus the text, however many elements the document holds.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "readers/ReadResult.h"
#include "readers/xml/XmlNamespaces.h"

namespace quillomar {

// White space as XML defines it: space, tab, line feed and carriage return.
inline bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The white space that counts as text, as the tree readers kept it.
enum class WhiteSpaceText {
  kOnlyChild,  // white-space-only text only as an element's sole content (w:t " ")
  kAll,        // everywhere (OpenDocument paragraphs: "<span>a</span> <span>b</span>")
};

// An element's start tag, valid only while the sink looks at it.
class XmlStartTag {
 public:
  XmlStartTag(const char* name, const char** attributes, NamespaceScope& scope, bool first_child)
      : name_(name), attributes_(attributes), scope_(scope), first_child_(first_child) {}
  const char* name() const { return name_; }
  // True when nothing (no element, CDATA section or text past the first piece) comes
  // before the element in its parent.
  bool first_child() const { return first_child_; }
  // The bindings in force at the element, its own included.
  NamespaceScope& scope() const { return scope_; }
  // The value of the first attribute with this local name, whatever its prefix ("" if absent).
  std::string_view Attribute(std::string_view local) const;
  // The value of the attribute with exactly this qualified name ("" if absent).
  std::string_view ExactAttribute(std::string_view qualified) const;
  const char** attributes() const { return attributes_; }

 private:
  const char* name_;
  const char** attributes_;  // name, value, name, value..., null
  NamespaceScope& scope_;
  bool first_child_;
};

enum class XmlEnter {
  kSkip,      // nothing of the element reaches the sink, not even its end
  kDescend,   // its children and text follow, then Exit
  kTextOnly,  // only its own text follows (child elements are skipped), then Exit
};

class XmlSink {
 public:
  virtual ~XmlSink() = default;
  // `depth` is 0 for the document element. `name` is resolved with the element's bindings.
  virtual XmlEnter Enter(const XmlStartTag& tag, const XmlName& name, std::size_t depth) = 0;
  // The end of an element entered with kDescend or kTextOnly; `local` is its local name.
  virtual void Exit(XmlNamespace ns, std::string_view local, std::size_t depth) = 0;
  // Text directly inside an entered element, in pieces, as the tree readers kept it: white
  // space as WhiteSpaceText says, line ends as written, references decoded.
  virtual void Text(std::string_view text) = 0;
};

// Parses `xml` and reports it to `sink`. Returns "" or the reason it is not well-formed.
// A document type that declares entities is refused: entities are never expanded.
std::string StreamXml(std::string_view xml, WhiteSpaceText white_space, XmlSink& sink);

// The quick reading alone, as StreamDocument tries it first: true when it read the whole
// document, reporting to `sink` just what StreamXml would; false when it left the document
// to expat (a DOCTYPE, another encoding, anything malformed...), the sink then holding a
// partial reading to discard. StreamXml itself always reads with expat: its sink cannot
// be started afresh.
bool QuickStreamXml(std::string_view xml, WhiteSpaceText white_space, XmlSink& sink);

// Calls `visit` with the start tag of each child element of the document element (small
// package parts: relationships, content types). Returns "" or the reason the XML is not
// well-formed.
std::string StreamRootChildren(std::string_view xml,
                               const std::function<void(const XmlStartTag&)>& visit);

// A sink that reads a document's text and says what it found.
class TextSink : public XmlSink {
 public:
  virtual ReadResult Result() = 0;
};

// The sink for a document element of this name, or null when none reads it.
using TextSinkChooser = std::function<std::unique_ptr<TextSink>(const XmlName& root)>;

// Reads `xml` with the sink chosen for its document element. A document that is not
// well-formed gives the reason; one that no sink reads gives `unread()`. The quick reading
// comes first; a document it leaves is read again from the start with a fresh sink.
ReadResult StreamDocument(std::string_view xml, WhiteSpaceText white_space,
                          const TextSinkChooser& choose, const std::function<ReadResult()>& unread);

}  // namespace quillomar
