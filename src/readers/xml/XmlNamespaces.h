// SPDX-License-Identifier: GPL-3.0-or-later
// The XML vocabularies the document readers understand, told apart by namespace URI
// (never by prefix, which each writer chooses freely), and the prefix bindings in scope
// while a tree is walked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillomar {

enum class XmlNamespace : std::uint8_t {
  kOther,
  kWord,                 // WordprocessingML: Transitional, Strict and Word 2003 XML
  kWordExtension,        // Word 2010+ additions (w14, w15, w16...) and word-processing drawings
  kWordSymbolExtension,  // w16se: symbols (emoji) outside the symbol font
  kMath,                 // Office Math
  kMarkupCompatibility,  // mc: AlternateContent
  kAml,                  // Word 2003 annotations: comments and tracked changes
  kFlatPackage,          // Word 2007 flat XML package (pkg:package)
  kOdfOffice,
  kOdfText,
  kOdfTable,
  kOdfDrawing,  // draw:, dr3d:, svg:, chart: shapes and frames
  kOdfStyle,    // style: styles and master pages (headers and footers)
};

XmlNamespace NamespaceFromUri(std::string_view uri);

struct XmlName {
  XmlNamespace ns = XmlNamespace::kOther;
  std::string_view local;

  bool Is(XmlNamespace space, std::string_view name) const { return ns == space && local == name; }
};

// The part of a qualified name after its prefix.
inline std::string_view LocalName(const char* qualified) {
  std::string_view name(qualified);
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Prefix bindings (xmlns:p="...") in scope at the current element of a walk; the walk
// drops an element's bindings at its end (Truncate). Each prefix is looked up in constant
// time, however many bindings an element makes.
class NamespaceScope {
 public:
  // Takes in the bindings among a start tag's attributes as expat gives them (name,
  // value..., null).
  void Enter(const char** attributes);
  XmlName Resolve(const char* qualified_name);
  // True when the prefix is bound to a namespace this program reads.
  bool IsUnderstoodPrefix(std::string_view prefix);

  // The bindings made so far, and dropping those made after such a count.
  std::size_t size() const { return bindings_.size(); }
  void Truncate(std::size_t size);

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Binding {
    std::string prefix;
    XmlNamespace ns;
    std::size_t shadowed;  // the binding of the same prefix this one hides, or kNone
  };
  void Bind(std::string_view prefix, XmlNamespace ns);
  void Unbind();
  XmlNamespace Lookup(std::string_view prefix);

  std::vector<Binding> bindings_;
  struct PrefixHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view prefix) const {
      return std::hash<std::string_view>()(prefix);
    }
  };
  std::unordered_map<std::string, std::size_t, PrefixHash, std::equal_to<>> latest_;
  std::string cached_prefix_{"\x01", 1};  // never a real prefix
  XmlNamespace cached_ns_ = XmlNamespace::kOther;
};

}  // namespace quillomar
