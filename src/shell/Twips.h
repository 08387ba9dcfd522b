// SPDX-License-Identifier: GPL-3.0-or-later
// The window is designed in twips (1/1440 inch); Qt places widgets in device-independent
// pixels at the screen's logical resolution.
#pragma once

#include <cmath>

namespace quillomar {

inline constexpr double kTwipsPerInch = 1440.0;

inline int TwipsToPixels(int twips, double dots_per_inch) {
  return static_cast<int>(std::lround(twips * dots_per_inch / kTwipsPerInch));
}

}  // namespace quillomar
