// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/OcrLanguages.h"

#include <array>
#include <cctype>

#include "base/CommaList.h"
#include "readers/picture/OcrEngine.h"

namespace quillomar {
namespace {

struct CountryLanguages {
  std::string_view country;
  std::string_view languages;  // Tesseract's names, joined by '+'
};

// The languages numbers are written among in each country with trained data in Debian.
constexpr std::array kCountryLanguages = {
    CountryLanguages{"AT", "deu"},         CountryLanguages{"BE", "nld+fra+deu"},
    CountryLanguages{"BR", "por"},         CountryLanguages{"CA", "fra"},
    CountryLanguages{"CH", "deu+fra+ita"}, CountryLanguages{"CZ", "ces"},
    CountryLanguages{"DE", "deu"},         CountryLanguages{"DK", "dan"},
    CountryLanguages{"ES", "spa"},         CountryLanguages{"FI", "fin+swe"},
    CountryLanguages{"FR", "fra"},         CountryLanguages{"GR", "ell"},
    CountryLanguages{"HU", "hun"},         CountryLanguages{"IT", "ita"},
    CountryLanguages{"JP", "jpn"},         CountryLanguages{"LU", "fra+deu"},
    CountryLanguages{"MX", "spa"},         CountryLanguages{"NL", "nld"},
    CountryLanguages{"NO", "nor"},         CountryLanguages{"PL", "pol"},
    CountryLanguages{"PT", "por"},         CountryLanguages{"RO", "ron"},
    CountryLanguages{"RU", "rus"},         CountryLanguages{"SE", "swe"},
    CountryLanguages{"TR", "tur"},         CountryLanguages{"UA", "ukr"},
};

}  // namespace

// The result starts with "eng", and each listed country adds its languages in table order. A code
// not in the table adds nothing. "DE,CH" builds "eng+deu+deu+fra+ita", and that string is passed
// to InstalledOcrLanguages as it stands.
std::string OcrLanguagesForCountries(std::string_view countries) {
  std::string wanted = "eng";
  for (std::string_view country : SplitAtCommas(countries))
    for (const CountryLanguages& entry : kCountryLanguages)
      if (entry.country == country) wanted.append("+").append(entry.languages);
  return InstalledOcrLanguages(wanted);
}

std::string MissingOcrLanguage(const std::string& languages) {
  // Wrapping both strings in '+' lets find match whole names only. With "+eng+deu+", the name "de"
  // searches for "+de+" and is not found.
  const std::string installed = "+" + InstalledOcrLanguages(languages) + "+";
  for (std::string_view language : SplitAt(languages, '+'))
    if (installed.find("+" + std::string(language) + "+") == std::string::npos)
      return std::string(language);
  return {};
}

bool IsOcrLanguageList(std::string_view languages) {
  // Starting true makes a leading '+' fail, and makes an empty string fail at the end.
  bool after_plus = true;
  for (char c : languages) {
    if (c == '+') {
      // Two '+' in a row, as in "eng++deu", fail.
      if (after_plus) return false;
      after_plus = true;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      after_plus = false;
    } else {
      return false;
    }
  }
  // A trailing '+' ("eng+") leaves the flag set and fails; "chi_sim" ends false and passes.
  return !after_plus;
}

}  // namespace quillomar
