// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "readers/ReaderFamily.h"
#include "worker/ReaderPreparation.h"

namespace quillomar {

void PrepareOfficeFamily() {
  PrepareCodePages();
  std::string compound_file_header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  compound_file_header.resize(512 * 3, '\0');
  const std::string documents[] = {
      std::string("PK\x03\x04", 4) + std::string(64, '\0'),
      compound_file_header,
      "<?xml version=\"1.0\"?><w:wordDocument "
      "xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\"/>",
  };
  // Every part: the other parts may take paths the main text does not.
  ReadLimits every_part;
  every_part.parts = DocumentParts::kAll;
  for (const std::string& document : documents)
    ReadDetecting<ReadOfficeFamily>(document, every_part);
}

}  // namespace quillomar
