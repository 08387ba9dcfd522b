// The main text of a WordprocessingML body, shared by Office Open XML packages (Transitional
// and Strict), Word 2007 flat XML and Word 2003 XML, whose bodies use the same elements.
#pragma once

#include <cstddef>

#include <pugixml.hpp>

#include "readers/ReadLimits.h"
#include "readers/ReadResult.h"

namespace quillomar {

// The text of a w:document (Office Open XML) or w:wordDocument (Word 2003 XML) element's
// body as the word processor shows the main story: paragraphs and table cells end with CR,
// tabs are TAB, breaks CR; fields give their result, deleted text and text boxes, notes,
// comments and hidden text are left out. `xml_bytes`, the size of the parsed XML, sizes
// the text buffer once.
ReadResult OoxmlDocumentText(pugi::xml_node document, const ReadLimits& limits,
                             std::size_t xml_bytes = 0);

}  // namespace quillomar
