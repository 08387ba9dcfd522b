// SPDX-License-Identifier: GPL-3.0-or-later
// What a reader process does before its system-call filter goes on, family by family
// (ReaderFamily.h): whatever a family's libraries would otherwise do on first use that
// the filter forbids (open a file, load a code page's converter) is done here, while the
// process can. This is the one place for it: a reader of a new kind, or data a reader
// needs only when the user asks for it (trained data for text recognition, say), is
// prepared here, in its family's function, with the run's choice passed on the reader's
// command line. Each family's function is in a file of its own (Prepare<Family>.cpp), so
// that a family's reader program links only that family's libraries.
#pragma once

namespace quillomar {

// What every family needs: the local time zone's file, which glibc opens whenever a
// library asks for local time (a date in a zip or compound file), so that the reader's
// time zone is the run's. Each family's function calls it first.
void PrepareAnyFamily();

void PrepareTextFamily();
void PreparePackageFamily();
void PrepareCompoundFamily();
void PreparePdfFamily();
void PrepareLegacyFamily();
// All of the above: the reader program that reads every format (tests, and a run whose
// family readers are missing).
void PrepareEveryFamily();

// Loads the converter of every code page the readers use, and the Unicode ones, for
// the life of the process (CodePages.cpp). glibc unloads a converter's module once no
// converter of it is open and others come and go, and loading it again needs a file.
void PrepareCodePages();
void PrepareUnicodeConverters();

}  // namespace quillomar
