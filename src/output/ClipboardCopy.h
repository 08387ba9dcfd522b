// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard's column-aligned text (widths over the cells only, no header line, each
// line trimmed of its trailing spaces and last TAB, CR LF after every line) and the
// retrying clipboard calls.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/YieldHook.h"
#include "output/ListModel.h"
#include "platform/Clipboard.h"

namespace quillomar {

// The clipboard text of `list`'s checked rows; nullopt when the list has no rows at all
// (then the clipboard is left alone). Unguarded: a failure reaches the caller.
std::optional<std::string> RenderListviewForClipboard(const ListModel& list,
                                                      const YieldHook& yield = {});

// Renders `list` and, when it has rows, clears the clipboard and puts the text on it.
void CopyListviewToClipboard(const ListModel& list, Clipboard& clipboard,
                             const YieldHook& yield = {});

// Retry the clipboard operation while it fails, at most 1000 attempts; failures are
// swallowed.
inline constexpr int kClipboardAttempts = 1000;
void ClearClipboard(Clipboard& clipboard);
void SetClipboardText(Clipboard& clipboard, const std::string& text);

}  // namespace quillomar
