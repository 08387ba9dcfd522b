// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "readers/ReaderFamily.h"
#include "worker/ReaderPreparation.h"

namespace quillomar {

void PrepareTextFamily() {
  PrepareAnyFamily();
  PrepareCodePages();
  const std::string documents[] = {
      "{\\rtf1\\ansi\\ansicpg1252 a}",
      "plain text 212-555-0147",
      std::string("\xFF\xFE\x61\0", 4),
      "<!DOCTYPE html><p>212-555-0147",
      "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=b\r\n\r\n--b\r\n"
      "Content-Type: text/html\r\n\r\n<p>1</p>\r\n--b--\r\n",
  };
  // Every part: the other parts may take paths the main text does not. Word 2 files
  // open no files and load no converters but the code pages'.
  ReadLimits every_part;
  every_part.parts = DocumentParts::kAll;
  for (const std::string& document : documents) ReadDetecting<ReadTextFamily>(document, every_part);
}

}  // namespace quillomar
