// SPDX-License-Identifier: GPL-3.0-or-later
// Where Tesseract's trained data is, and which languages have theirs: plain file checks,
// so the run and the programs ask them without loading Tesseract.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/CommaList.h"
#include "readers/picture/OcrEngine.h"

namespace quillomar {

std::string OcrDataFolder() {
  constexpr char kDebianFolder[] = "/usr/share/tesseract-ocr/5/tessdata";
  const char* prefix = std::getenv("TESSDATA_PREFIX");
  return prefix != nullptr && *prefix != '\0' ? prefix : kDebianFolder;
}

namespace {

bool Installed(const std::string& language) {
  std::error_code error;
  return std::filesystem::is_regular_file(OcrDataFolder() + "/" + language + ".traineddata", error);
}

}  // namespace

std::string InstalledOcrLanguages(const std::string& languages) {
  std::string installed = "eng";
  for (std::string_view item : SplitAt(languages, '+')) {
    const std::string language(item);
    if (!language.empty() && language != "eng" && Installed(language) &&
        ("+" + installed + "+").find("+" + language + "+") == std::string::npos)
      installed += "+" + language;
  }
  return installed;
}

}  // namespace quillomar
