// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "readers/ReaderFamily.h"
#include "worker/ReaderPreparation.h"

namespace quillomar {

void PreparePackageFamily() {
  PrepareAnyFamily();
  PrepareCodePages();
  const std::string documents[] = {
      std::string("PK\x03\x04", 4) + std::string(64, '\0'),
      "<?xml version=\"1.0\"?><w:wordDocument "
      "xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\"/>",
  };
  // Every part: the other parts may take paths the main text does not.
  ReadLimits every_part;
  every_part.parts = DocumentParts::kAll;
  for (const std::string& document : documents)
    ReadDetecting<ReadPackageFamily>(document, every_part);
}

}  // namespace quillomar
