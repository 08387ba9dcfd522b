// SPDX-License-Identifier: GPL-3.0-or-later
// Tells old word-processor documents by their content, as libwpd (WordPerfect), libwps
// (Works, Write, Word for DOS), libmwaw (old Macintosh programs) and libabw (AbiWord)
// recognise them.
#pragma once

#include <string_view>

namespace quillomar::legacy {

enum class Library { kNone, kWordPerfect, kWorks, kMacintosh, kAbiWord };

struct Detection {
  Library library = Library::kNone;
  std::string_view description;  // "WordPerfect document", for refusals
  bool text = false;             // a word-processor document, not a spreadsheet or drawing
  bool encrypted = false;
  const char* encoding = "";  // for libwps: the code page of formats that store none
};

// Asks each library in turn, the cheapest checks first.
Detection DetectLegacyDocument(std::string_view bytes);

}  // namespace quillomar::legacy
