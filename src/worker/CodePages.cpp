// SPDX-License-Identifier: GPL-3.0-or-later
#include <iconv.h>

#include "readers/encoding/TextEncoding.h"
#include "worker/ReaderPreparation.h"

namespace quillomar {
namespace {

// Every code page a document may name, with the converters' names the readers use.
constexpr int kCodePages[] = {437,  850,  866,  874,  932,  936,  949,  950,   1250, 1251,
                              1252, 1253, 1254, 1255, 1256, 1257, 1258, 10000, 65001};
constexpr const char* kConverterNames[] = {"CP932", "GBK",   "CP949", "BIG5", "MACINTOSH",
                                           "CP874", "CP437", "CP850", "CP866"};

}  // namespace

void PrepareCodePages() {
  for (int code_page : kCodePages) {
    DecodeCodePage("a\x80\xe9", code_page);
    CodePageToUnicode(0xE9, code_page);
  }
  // glibc loads a converter module on first use and may unload it when no converter is
  // open: one of each stays open, so later conversions never need to open a file.
  for (const char* name : kConverterNames) {
    iconv_open("UTF-8", name);
    iconv_open("UTF-32LE", name);
  }
}

}  // namespace quillomar
