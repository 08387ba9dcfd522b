// SPDX-License-Identifier: GPL-3.0-or-later
// Namespace URIs of the vocabularies read, and prefix resolution during a walk.
#include "readers/xml/XmlNamespaces.h"

#include <array>
#include <cstring>

namespace quillomar {
namespace {

// Pairs one namespace URI with the vocabulary it belongs to; several URIs map to the same value,
// for example the Transitional and Strict WordprocessingML URIs both give kWord.
struct KnownNamespace {
  std::string_view uri;
  XmlNamespace ns;
};

// NamespaceFromUri searches these entries in order by exact, case-sensitive comparison.
constexpr std::array<KnownNamespace, 32> kKnownNamespaces{{
    {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", XmlNamespace::kWord},
    {"http://purl.oclc.org/ooxml/wordprocessingml/main", XmlNamespace::kWord},
    {"http://schemas.microsoft.com/office/word/2003/wordml", XmlNamespace::kWord},
    {"http://schemas.microsoft.com/office/word/2010/wordml", XmlNamespace::kWordExtension},
    {"http://schemas.microsoft.com/office/word/2012/wordml", XmlNamespace::kWordExtension},
    {"http://schemas.microsoft.com/office/word/2018/wordml", XmlNamespace::kWordExtension},
    {"http://schemas.microsoft.com/office/word/2018/wordml/cex", XmlNamespace::kWordExtension},
    {"http://schemas.microsoft.com/office/word/2016/wordml/cid", XmlNamespace::kWordExtension},
    {"http://schemas.microsoft.com/office/word/2015/wordml/symex",
     XmlNamespace::kWordSymbolExtension},
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingShape",
     XmlNamespace::kWordExtension},
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup",
     XmlNamespace::kWordExtension},
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas",
     XmlNamespace::kWordExtension},
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingInk",
     XmlNamespace::kWordExtension},
    {"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing",
     XmlNamespace::kWordExtension},
    {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
     XmlNamespace::kWordExtension},
    {"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing", XmlNamespace::kWordExtension},
    {"http://schemas.microsoft.com/office/drawing/2010/main", XmlNamespace::kWordExtension},
    {"http://schemas.openxmlformats.org/officeDocument/2006/math", XmlNamespace::kMath},
    {"http://purl.oclc.org/ooxml/officeDocument/math", XmlNamespace::kMath},
    {"http://schemas.openxmlformats.org/markup-compatibility/2006",
     XmlNamespace::kMarkupCompatibility},
    {"http://schemas.microsoft.com/aml/2001/core", XmlNamespace::kAml},
    {"http://schemas.microsoft.com/office/2006/xmlPackage", XmlNamespace::kFlatPackage},
    {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", XmlNamespace::kOdfOffice},
    {"urn:oasis:names:tc:opendocument:xmlns:text:1.0", XmlNamespace::kOdfText},
    {"urn:oasis:names:tc:opendocument:xmlns:table:1.0", XmlNamespace::kOdfTable},
    {"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0", XmlNamespace::kOdfDrawing},
    {"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0", XmlNamespace::kOdfDrawing},
    {"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0", XmlNamespace::kOdfDrawing},
    {"urn:oasis:names:tc:opendocument:xmlns:chart:1.0", XmlNamespace::kOdfDrawing},
    {"urn:oasis:names:tc:opendocument:xmlns:form:1.0", XmlNamespace::kOdfDrawing},
    {"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0", XmlNamespace::kOdfDrawing},
    {"urn:oasis:names:tc:opendocument:xmlns:style:1.0", XmlNamespace::kOdfStyle},
}};

// A binding is xmlns="uri" (the default namespace, prefix "") or xmlns:p="uri".
bool IsBinding(const char* name, std::string_view& prefix) {
  // strncmp stops at the name's terminating zero, so a name shorter than five characters fails
  // here before name[5] is read.
  if (name[0] != 'x' || std::strncmp(name, "xmlns", 5) != 0) return false;
  if (name[5] == '\0') {
    prefix = {};
    return true;
  }
  // A name such as "xmlnsfoo" is an ordinary attribute and binds nothing.
  if (name[5] != ':') return false;
  // The prefix points into the attribute name; Bind copies it into its own string before the name
  // can go away.
  prefix = name + 6;
  return true;
}

// Prefixes are short ("w", "mc"): compared in place, without a library call.
bool SamePrefix(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

XmlNamespace NamespaceFromUri(std::string_view uri) {
  for (const KnownNamespace& known : kKnownNamespaces)
    if (known.uri == uri) return known.ns;
  return XmlNamespace::kOther;
}

// Expat's list pairs each name with its value and ends at a null name, hence the step of two.
void NamespaceScope::Enter(const char** attributes) {
  for (; attributes[0]; attributes += 2) {
    std::string_view prefix;
    // A URI that is not known is still bound, as kOther, so that it hides an outer binding of the
    // same prefix.
    if (IsBinding(attributes[0], prefix)) Bind(prefix, NamespaceFromUri(attributes[1]));
  }
}

// Bindings are removed newest first, so each Unbind restores what its binding hid; a walk takes
// size() before Enter and passes it here at the element's end.
void NamespaceScope::Truncate(std::size_t size) {
  while (bindings_.size() > size) Unbind();
}

void NamespaceScope::Bind(std::string_view prefix, XmlNamespace ns) {
  // latest_ holds the index of each prefix's newest binding, and each binding keeps the index it
  // replaced. For example, "w" bound at index 0 and then again at index 3 gives latest_["w"] = 3
  // and bindings_[3].shadowed = 0.
  std::size_t shadowed = kNone;
  if (auto latest = latest_.find(prefix); latest != latest_.end()) {
    shadowed = latest->second;
    latest->second = bindings_.size();
  } else {
    latest_.emplace(std::string(prefix), bindings_.size());
  }
  bindings_.push_back({std::string(prefix), ns, shadowed});
  // The cached answer may be stale after any change of bindings, so the cache is reset to a value
  // no lookup matches.
  cached_prefix_ = {"\x01", 1};
}

void NamespaceScope::Unbind() {
  // Bind always records the prefix in latest_, so the find below always succeeds.
  const Binding& binding = bindings_.back();
  auto latest = latest_.find(binding.prefix);
  // Continuing the example, removing index 3 sets latest_["w"] back to 0; removing index 0 then
  // erases "w".
  if (binding.shadowed == kNone)
    latest_.erase(latest);
  else
    latest->second = binding.shadowed;
  bindings_.pop_back();
  cached_prefix_ = {"\x01", 1};
}

XmlNamespace NamespaceScope::Lookup(std::string_view prefix) {
  // A one-entry cache: neighbouring names mostly share a prefix, so most lookups skip the hash.
  if (SamePrefix(prefix, cached_prefix_)) return cached_ns_;
  auto latest = latest_.find(prefix);
  // Misses are cached too, as kOther.
  cached_prefix_.assign(prefix);
  cached_ns_ = latest == latest_.end() ? XmlNamespace::kOther : bindings_[latest->second].ns;
  return cached_ns_;
}

XmlName NamespaceScope::Resolve(const char* qualified_name) {
  const char* colon = nullptr;
  const char* end = qualified_name;
  // Only the first colon splits the name; any later colon stays in the local part.
  for (; *end; ++end)
    if (*end == ':' && !colon) colon = end;
  // A name without a prefix takes the default namespace, which is kOther while none is bound.
  if (!colon) return {Lookup({}), {qualified_name, end}};
  return {Lookup({qualified_name, colon}), {colon + 1, end}};
}

bool NamespaceScope::IsUnderstoodPrefix(std::string_view prefix) {
  return Lookup(prefix) != XmlNamespace::kOther;
}

}  // namespace quillomar
