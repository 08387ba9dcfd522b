// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of documents the readers take: each with the format detection tells it by,
// its file name extensions and the media types it is known by. The window's file dialog
// filter comes from this table, and a test holds the desktop entry's MimeType and the
// detection of the fixtures to it, so that none of them drifts from the others.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "readers/FormatDetection.h"

namespace quillomar {

struct DocumentKind {
  std::string_view name;        // "Word 97-2003"
  DocumentFormat format;        // what DetectFormat says of such a document
  std::string_view extensions;  // without dots, separated by spaces: "doc dot"
  // Separated by ";" as in a desktop entry; empty for kinds too common to claim (plain
  // text, XML), which the desktop entry leaves to other programs.
  std::string_view media_types;
};

std::span<const DocumentKind> DocumentKinds();

// Every extension of the table as a dialog pattern: "*.docx;*.docm;...".
std::string DocumentKindPatterns();

}  // namespace quillomar
