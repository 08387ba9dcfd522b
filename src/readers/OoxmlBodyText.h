// SPDX-License-Identifier: GPL-3.0-or-later
// The main text of a WordprocessingML body, shared by Office Open XML packages (Transitional
// and Strict), Word 2007 flat XML and Word 2003 XML, whose bodies use the same elements.
#pragma once

#include <cstddef>
#include <memory>

#include "readers/ReadLimits.h"
#include "readers/XmlStream.h"

namespace quillomar {

// Reads, as it is parsed, the body of the w:document (Office Open XML) or w:wordDocument
// (Word 2003 XML) element found at `document_depth`, whose events it is given from that
// element's start on. The text is the main story as the word processor shows it:
// paragraphs and table cells end with CR, tabs are TAB, breaks CR; fields give their
// result, deleted text and text boxes, notes, comments and hidden text are left out.
// `xml_bytes`, the size of the XML, sizes the text buffer once.
std::unique_ptr<TextSink> NewOoxmlDocumentSink(const ReadLimits& limits, std::size_t document_depth,
                                               std::size_t xml_bytes);

}  // namespace quillomar
