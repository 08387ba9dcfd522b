// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes after a Word for Windows 2.0 (or, by the first input byte, 1.x) identifier,
// into the Word 2 reader. Seed with tests/fixtures/word2 and the shared corpus's legacy/word2.doc.
// Each input is read for its main text and again for every part (EveryPartCheck.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "EveryPartCheck.h"
#include "readers/FormatReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // Keep the identifier valid so the fuzzer spends its time past the first two bytes.
  if (bytes.size() >= 2) {
    bytes[0] = (bytes[0] & 1) ? '\x9B' : '\xDB';
    bytes[1] = '\xA5';
  }
  quillomar::ReadLimits limits;
  quillomar::fuzzing::CheckEveryPartExtendsTheMainText(bytes, limits, quillomar::ReadWord2);
  return 0;
}
