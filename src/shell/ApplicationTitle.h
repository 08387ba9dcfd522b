// SPDX-License-Identifier: GPL-3.0-or-later
// The application title that message boxes show: the product title cut back word by
// word from its end until it is 40 characters or shorter.
#pragma once

#include <string>

namespace quillomar {

inline constexpr char kProductTitle[] = "Quillomar";

// Cuts at the last space at least once, then again while longer than 40 characters. A
// title without a space (or a rest without one) is kept whole.
std::string ApplicationTitleFrom(const std::string& product_title);

}  // namespace quillomar
