// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CountryList.h"

#include <QLocale>
#include <algorithm>

#include "finder/PhoneRegions.h"

namespace quillomar {

namespace {

// Qt's territory names capitalise every word ("Trinidad And Tobago", "Isle Of Man"):
// the small words go back to lower case, as people write the names.
QString AsPeopleWriteIt(QString name) {
  // The spaces on both sides match only inner words, so "Isle Of Man" becomes "Isle of Man" while
  // a leading word stays capitalised.
  for (const char* word : {" And ", " Of ", " Da "}) {
    const QString capital = QString::fromLatin1(word);
    name.replace(capital, capital.toLower());
  }
  // This compares against the name after the lower-casing above, so the "and" here is already
  // lower case.
  if (name == QStringLiteral("Saint Vincent and Grenadines"))
    name = QStringLiteral("Saint Vincent and the Grenadines");
  return name;
}

}  // namespace

const std::vector<CountryEntry>& CountryEntries() {
  // Built once, on the first call, under C++ static-initialisation rules; later calls return the
  // same list even if the locale changes.
  static const std::vector<CountryEntry> entries = [] {
    std::vector<CountryEntry> list;
    for (const std::string& code : SupportedPhoneRegions()) {
      const QString qcode = QString::fromStdString(code);
      const QLocale::Territory territory = QLocale::codeToTerritory(qcode);
      // AnyTerritory means Qt has no territory for the code, and the code itself stands as the
      // name.
      QString name = territory == QLocale::AnyTerritory
                         ? qcode
                         : AsPeopleWriteIt(QLocale::territoryToString(territory));
      list.push_back({name, code});
    }
    // The sort uses the current locale's collation, and std::sort leaves equal names in no set
    // order.
    std::sort(list.begin(), list.end(), [](const CountryEntry& a, const CountryEntry& b) {
      return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return list;
  }();
  return entries;
}

std::string SystemPhoneRegion() {
  const QString code = QLocale::territoryToCode(QLocale::system().territory());
  // An unknown system territory, or one that NormalizePhoneRegion turns into an empty string,
  // falls back to kFallbackPhoneRegion.
  std::string region = NormalizePhoneRegion(code.toStdString());
  return region.empty() ? std::string(kFallbackPhoneRegion) : region;
}

}  // namespace quillomar
