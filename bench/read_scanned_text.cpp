// SPDX-License-Identifier: GPL-3.0-or-later
// Not a benchmark: prints the text recognition gives each scanned document or picture
// (paragraphs on lines, cells split by TAB shown as " | "), and its notes, to see what the
// finder is given. Reads in this process, without a reader's limits.
//   read_scanned_text [--languages eng+deu] FILE...
#include <cstdio>
#include <string>

#include "readers/DocumentReader.h"
#include "readers/picture/OcrEngine.h"

int main(int argc, char** argv) {
  using namespace quillomar;
  std::string languages = "eng";
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "--languages") {
    languages = argv[2];
    first = 3;
  }
  std::string reason;
  std::unique_ptr<OcrEngine> engine = OcrEngine::Load(languages, reason);
  if (!engine) {
    std::fprintf(stderr, "read_scanned_text: %s\n", reason.c_str());
    return 2;
  }
  ReadLimits limits;
  limits.ocr = engine.get();
  for (int i = first; i < argc; ++i) {
    ReadResult result = ReadDocumentFile(argv[i], limits);
    std::printf("== %s%s%s\n", argv[i], result.ok() ? "" : ": ", result.failure.c_str());
    std::string shown;
    for (char c : result.text)
      shown += c == '\r' ? std::string("\n") : c == '\t' ? " | " : std::string(1, c);
    std::fputs(shown.c_str(), stdout);
    for (const std::string& note : result.notes) std::printf("note: %s\n", note.c_str());
  }
  return 0;
}
