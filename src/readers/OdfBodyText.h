// SPDX-License-Identifier: GPL-3.0-or-later
// The main text of an OpenDocument text body (office:text), shared by zipped .odt/.ott
// packages and flat .fodt files.
#pragma once

#include <cstddef>
#include <memory>

#include "readers/ReadLimits.h"
#include "readers/XmlStream.h"

namespace quillomar {

// Reads, as it is parsed, an office:document (flat) or office:document-content (package)
// document element's office:text body. Paragraphs, headings and table cells end with CR,
// text:tab is TAB, text:line-break CR, text:s spaces; white space in character data is
// collapsed as OpenDocument prescribes. Notes, annotations, frames and shapes (text boxes),
// deleted text of tracked changes and index templates are left out. Other kinds of
// OpenDocument (spreadsheet, presentation...) are refused by name. `xml_bytes`, the size
// of the XML, sizes the text buffer once.
std::unique_ptr<TextSink> NewOdfDocumentSink(const ReadLimits& limits, std::size_t xml_bytes);

}  // namespace quillomar
