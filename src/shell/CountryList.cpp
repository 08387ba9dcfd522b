// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CountryList.h"

#include <QLocale>
#include <algorithm>

#include "finder/PhoneRegions.h"

namespace quillomar {

const std::vector<CountryEntry>& CountryEntries() {
  static const std::vector<CountryEntry> entries = [] {
    std::vector<CountryEntry> list;
    for (const std::string& code : SupportedPhoneRegions()) {
      const QString qcode = QString::fromStdString(code);
      const QLocale::Territory territory = QLocale::codeToTerritory(qcode);
      QString name =
          territory == QLocale::AnyTerritory ? qcode : QLocale::territoryToString(territory);
      list.push_back({name, code});
    }
    std::sort(list.begin(), list.end(), [](const CountryEntry& a, const CountryEntry& b) {
      return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return list;
  }();
  return entries;
}

std::string SystemPhoneRegion() {
  const QString code = QLocale::territoryToCode(QLocale::system().territory());
  std::string region = NormalizePhoneRegion(code.toStdString());
  return region.empty() ? std::string(kFallbackPhoneRegion) : region;
}

}  // namespace quillomar
