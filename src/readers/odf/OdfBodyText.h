// SPDX-License-Identifier: GPL-3.0-or-later
// The text of an OpenDocument text document (office:text), shared by zipped .odt/.ott
// packages and flat .fodt files: the main text, and with DocumentParts::kAll the parts
// outside it.
#pragma once

#include <cstddef>
#include <memory>

#include "readers/ReadLimits.h"
#include "readers/odf/OdfParts.h"
#include "readers/xml/XmlStream.h"

namespace quillomar {

// Reads, as it is parsed, an office:document (flat) or office:document-content (package)
// document element's office:text body. Paragraphs, headings and table cells end with CR,
// text:tab is TAB, text:line-break CR, text:s spaces; white space in character data is
// collapsed as OpenDocument prescribes. Notes, annotations, frames and shapes (text boxes),
// deleted text of tracked changes and index templates are left out of the main text. Other
// kinds of OpenDocument (spreadsheet, presentation...) are refused by name. `xml_bytes`, the
// size of the XML, sizes the text buffer once.
// With limits.parts == kAll the result is the main text followed by the parts the document
// itself holds (OdfParts::AppendTo): master pages' headers and footers when they are in the
// same XML (flat files), notes, comments and text boxes.
std::unique_ptr<TextSink> NewOdfDocumentSink(const ReadLimits& limits, std::size_t xml_bytes);

// A package's content.xml with every part read: the result is the main text alone, the
// other parts go to `parts`, to be joined with those of styles.xml.
std::unique_ptr<TextSink> NewOdfContentSink(const ReadLimits& limits, std::size_t xml_bytes,
                                            OdfParts& parts);

// A package's styles.xml (office:document-styles): its master pages' headers and footers and
// the styles that name master pages go to `parts`. The result is an empty text or the reason
// the part could not be read.
std::unique_ptr<TextSink> NewOdfStylesSink(const ReadLimits& limits, OdfParts& parts);

}  // namespace quillomar
