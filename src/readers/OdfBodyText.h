// The main text of an OpenDocument text body (office:text), shared by zipped .odt/.ott
// packages and flat .fodt files.
#pragma once

#include <cstddef>

#include <pugixml.hpp>

#include "readers/ReadLimits.h"
#include "readers/ReadResult.h"

namespace quillomar {

// The text of an office:document (flat) or office:document-content (package) element's
// office:text body. Paragraphs, headings and table cells end with CR, text:tab is TAB,
// text:line-break CR, text:s spaces; white space in character data is collapsed as
// OpenDocument prescribes. Notes, annotations, frames and shapes (text boxes), deleted text
// of tracked changes and index templates are left out. Other kinds of OpenDocument
// (spreadsheet, presentation...) are refused by name. `xml_bytes`, the size of the parsed
// XML, sizes the text buffer once.
ReadResult OdfDocumentText(pugi::xml_node document, const ReadLimits& limits,
                           std::size_t xml_bytes = 0);

}  // namespace quillomar
