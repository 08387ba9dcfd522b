// SPDX-License-Identifier: GPL-3.0-or-later
// quillomar-reader: reads documents for a run, one at a time, in a process of its own.
// The run sends a document's bytes and the parts to read on standard input (a socket)
// and gets back the text or the reason it cannot be read; a reader that crashes or runs
// out of memory or time takes only that document with it. It holds no descriptor of the
// user's: what its libraries would print goes to the run with the answer.
// Built once per family of formats (quillomar-reader-pdf...), each preparing and linking
// only its family's libraries, and once for every format (quillomar-reader), which alone
// recognises scanned pages and pictures, in the languages it is given.
// Usage: quillomar-reader MAX_MEMORY_BYTES [OCR_LANGUAGES]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "readers/DocumentReader.h"
#include "readers/ReaderFamily.h"
#include "worker/ReaderPreparation.h"
#include "worker/ReaderSandbox.h"
#include "worker/ReaderService.h"
#include "worker/WorkerProtocol.h"

// The family's preparation and reader (ReaderPreparation.h, ReaderFamily.h), given by
// the build.
#ifndef QUILLOMAR_PREPARE
#include "worker/ReaderRecognition.h"
#define QUILLOMAR_PREPARE PrepareEveryFamily
#define QUILLOMAR_READ ReadDocumentBytes
#define QUILLOMAR_RECOGNITION(languages) PrepareRecognition(languages)
#else
#define QUILLOMAR_RECOGNITION(languages) nullptr
#endif

int main(int argc, char** argv) {
  using namespace quillomar;
  SendLibraryMessagesToTheRun();
  if (argc != 2 && argc != 3) {
    std::fputs("quillomar-reader: started by quillomar; not meant to be run by hand\n", stderr);
    return 2;
  }
  if (!EndWithTheRun(0)) return 4;
  LimitReaderMemory(std::strtoull(argv[1], nullptr, 10));
  QUILLOMAR_PREPARE();
  OcrEngine* ocr = QUILLOMAR_RECOGNITION(argc == 3 ? argv[2] : nullptr);
  if (!EnterSandbox()) return kNoSandboxExit;
  return ServeReadRequests(0, [ocr](std::string_view bytes, DocumentParts parts) {
    ReadLimits limits;
    limits.parts = parts;
    limits.ocr = ocr;
    if (ocr != nullptr) limits.page_watch = &PagesForTheRun();
    return QUILLOMAR_READ(bytes, limits);
  });
}
