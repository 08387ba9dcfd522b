// SPDX-License-Identifier: GPL-3.0-or-later
#include <iconv.h>

#include <utility>

#include "worker/ReaderPreparation.h"

namespace quillomar {
namespace {

// The converters of every code page a document may name (TextEncoding.cpp's names).
constexpr const char* kConverterNames[] = {
    "CP437",  "CP850",  "CP866",  "CP874",  "CP932",  "GBK",    "CP949",  "BIG5",   "MACINTOSH",
    "CP1250", "CP1251", "CP1252", "CP1253", "CP1254", "CP1255", "CP1256", "CP1257", "CP1258"};

}  // namespace

// UTF-16 and UTF-32 are modules of their own too (poppler turns its text to UTF-8 from
// UTF-16; the readers build their tables through UTF-32).
void PrepareUnicodeConverters() {
  static bool prepared = false;
  if (std::exchange(prepared, true)) return;
  for (const char* name : {"UTF-16", "UTF-16LE", "UTF-16BE", "UTF-32", "UTF-32LE", "UTF-32BE"})
    iconv_open("UTF-8", name);
}

// glibc loads a converter's module from a file on first use, and unloads it once no
// converter of it is open: one of each direction stays open for the life of the process,
// so the readers' own tables, built when a document first names a code page, never need
// a file.
void PrepareCodePages() {
  PrepareUnicodeConverters();
  for (const char* name : kConverterNames) {
    iconv_open("UTF-8", name);
    iconv_open("UTF-32LE", name);
  }
}

}  // namespace quillomar
