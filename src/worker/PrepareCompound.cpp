// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "readers/ReaderFamily.h"
#include "worker/ReaderPreparation.h"

namespace quillomar {

void PrepareCompoundFamily() {
  PrepareAnyFamily();
  PrepareCodePages();
  std::string compound_file_header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  compound_file_header.resize(512 * 3, '\0');
  // Every part: the other parts may take paths the main text does not.
  ReadLimits every_part;
  every_part.parts = DocumentParts::kAll;
  ReadDetecting<ReadCompoundFamily>(compound_file_header, every_part);
}

}  // namespace quillomar
