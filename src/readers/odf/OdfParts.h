// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of an OpenDocument text outside its body, gathered while its XML is parsed:
// the headers and footers of each master page, notes, comments and text boxes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "readers/odf/OdfStoryText.h"

namespace quillomar {

struct OdfMasterPage {
  std::string name;
  std::string next_name;  // the master page of the pages that follow its first
  std::string text;       // its headers and footers, each ended with CR
};

struct OdfParts {
  TextBudget budget;
  std::vector<OdfMasterPage> master_pages;      // in document order
  std::vector<std::string> named_master_pages;  // style:master-page-name of styles
  std::string footnotes;
  std::string endnotes;
  std::string comments;
  std::string text_boxes;

  // Appends to `main` the headers and footers of the master pages the document uses, then
  // footnotes, endnotes, comments and text boxes. A text that does not end with CR gets one
  // first, so no word runs from the main text into a part.
  void AppendTo(std::string& main) const;
};

}  // namespace quillomar
