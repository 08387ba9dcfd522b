// Parsing of a document's XML with pugixml, keeping only what the text readers need.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "readers/XmlNamespaces.h"

namespace quillomar {

enum class WhiteSpaceNodes {
  kOnlyChild,  // white-space-only text kept only as an element's sole child (w:t " ")
  kAll,        // kept everywhere (OpenDocument paragraphs: "<span>a</span> <span>b</span>")
};

// Parses `buffer` in place: `document` points into it afterwards, so it must outlive
// `document`. Entity references are decoded; comments, processing instructions and the
// document type are skipped (no entity is ever expanded). Character data that opens an
// element is kept as the element's value rather than as a node of its own (fewer nodes).
// Returns "" or the reason.
std::string ParseXmlInPlace(std::string& buffer, WhiteSpaceNodes white_space,
                            pugi::xml_document& document);

}  // namespace quillomar
