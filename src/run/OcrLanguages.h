// SPDX-License-Identifier: GPL-3.0-or-later
// Which of Tesseract's languages read scanned pages: English, and the languages of the
// countries phone mode looks for, where their trained data is installed.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

namespace quillomar {

// "eng" plus the installed languages of `countries` ("DE,CH": "eng+deu+fra+ita" when all
// three are installed).
std::string OcrLanguagesForCountries(std::string_view countries);

// The first language of `languages` ("eng+xyz") without trained data, or empty.
std::string MissingOcrLanguage(const std::string& languages);

// Whether `languages` is a list of names joined by '+' ("eng+deu", "chi_sim").
bool IsOcrLanguageList(std::string_view languages);

// A document's reading time with recognition on, unless the user chose one: a scanned
// document of some hundred pages, at a few seconds a page.
inline constexpr unsigned kOcrDocumentSeconds = 1800;

// One document's time, reading and finding its numbers: `chosen`, and at least
// kOcrDocumentSeconds where scanned pages are recognised (`ocr_languages` not empty).
inline std::chrono::seconds DocumentTime(std::chrono::seconds chosen,
                                         const std::string& ocr_languages) {
  if (ocr_languages.empty()) return chosen;
  return std::max(chosen, std::chrono::seconds(kOcrDocumentSeconds));
}

}  // namespace quillomar
