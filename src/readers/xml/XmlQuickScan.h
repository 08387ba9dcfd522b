// SPDX-License-Identifier: GPL-3.0-or-later
// A quick, linear reading of the XML that word processors write: UTF-8 without a document
// type. It reports the same events expat does and accepts nothing expat refuses; whatever
// it does not fully handle (a document type, another encoding, anything malformed) stops
// it, and the caller reads the whole document again with expat.
#pragma once

#include <string_view>

namespace quillomar {

// What a parse reports, in document order.
class XmlEvents {
 public:
  virtual ~XmlEvents() = default;
  // `attributes` holds name, value, name, value..., null, values normalised as expat does.
  virtual void StartElement(const char* name, const char** attributes) = 0;
  virtual void EndElement(std::string_view name) = 0;
  // Text as written; `reference` when it is the decoded value of one reference.
  virtual void CharacterData(std::string_view text, bool reference) = 0;
  // A CDATA section's content as written.
  virtual void CdataSection(std::string_view text) = 0;
  // A comment or processing instruction (the XML declaration is neither).
  virtual void Markup() = 0;
};

// Reads `xml` and reports it to `events`. True when the whole document was read; false
// when it met something it leaves to expat: the events reported so far are then to be
// discarded.
bool QuickScanXml(std::string_view xml, XmlEvents& events);

}  // namespace quillomar
