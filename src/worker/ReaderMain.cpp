// SPDX-License-Identifier: GPL-3.0-or-later
// quillomar-reader: reads documents for a run, one at a time, in a process of its own.
// The run sends a document's bytes and the parts to read on standard input (a socket)
// and gets back the text or the reason it cannot be read; a reader that crashes or runs
// out of memory or time takes only that document with it. It holds no descriptor of the
// user's: what its libraries would print goes to the run with the answer.
// Usage: quillomar-reader MAX_MEMORY_BYTES [OCR_LANGUAGES]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "readers/DocumentReader.h"
#include "worker/ReaderRecognition.h"
#include "worker/ReaderSandbox.h"
#include "worker/ReaderService.h"

int main(int argc, char** argv) {
  using namespace quillomar;
  SendLibraryMessagesToTheRun();
  if (argc != 2 && argc != 3) {
    std::fputs("quillomar-reader: started by quillomar; not meant to be run by hand\n", stderr);
    return 2;
  }
  if (!EndWithTheRun(0)) return 4;
  LimitReaderMemory(std::strtoull(argv[1], nullptr, 10));
  WarmUpReaders();
  OcrEngine* ocr = PrepareRecognition(argc == 3 ? argv[2] : nullptr);
  if (!EnterSandbox()) {
    std::fputs("quillomar-reader: the system-call filter could not be installed\n", stderr);
    return 3;
  }
  return ServeReadRequests(0, [ocr](std::string_view bytes, DocumentParts parts) {
    ReadLimits limits;
    limits.parts = parts;
    limits.ocr = ocr;
    return ReadDocumentBytes(bytes, limits);
  });
}
