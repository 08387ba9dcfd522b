// SPDX-License-Identifier: GPL-3.0-or-later
// The hook long procedures call between small steps (a word, a row, a folder) so that
// a window can keep its events flowing; the command line passes none.
#pragma once

#include <functional>

namespace quillomar {

using YieldHook = std::function<void()>;

}  // namespace quillomar
