// SPDX-License-Identifier: GPL-3.0-or-later
// Counts as the window writes them: in the locale's digit grouping ("20,000" in English,
// "20.000" in German), and with the noun in the singular for one ("1 file").
#pragma once

#include <QLocale>
#include <QString>

namespace quillomar {

inline QString Grouped(long long count) {
  return QLocale().toString(count);
}

// "1 file", "2,000 files".
inline QString Counted(long long count, const char* one, const char* many) {
  return Grouped(count) + QLatin1Char(' ') + QString::fromUtf8(count == 1 ? one : many);
}

}  // namespace quillomar
