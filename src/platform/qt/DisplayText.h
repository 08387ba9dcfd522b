// SPDX-License-Identifier: GPL-3.0-or-later
// Converts the program's texts (UTF-8, line breaks as CR, LF or CR LF) into what Qt
// widgets show.
#pragma once

#include <QString>
#include <string>

namespace quillomar {

inline QString ToDisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace quillomar
