// SPDX-License-Identifier: GPL-3.0-or-later
// Web archives (MHTML, Word's and browsers' single-file "Web Page" saves): a MIME
// multipart/related message whose first text/html part is the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillomar {

struct ArchivedPage {
  std::string html;     // the part's bytes after its transfer encoding is undone
  std::string charset;  // the part's declared charset, or ""
};

// Whether the bytes start with a MIME header block declaring multipart/related.
bool LooksLikeMhtml(std::string_view bytes);

// The archive's page, or nothing when no text/html part is there.
// `cut_short`, if given, tells whether parts were left unread: nested deeper or more
// numerous than the search goes.
std::optional<ArchivedPage> FindArchivedPage(std::string_view message, bool* cut_short = nullptr);

}  // namespace quillomar
