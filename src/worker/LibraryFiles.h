// SPDX-License-Identifier: GPL-3.0-or-later
// The data files a library opens by name while it reads (poppler's CMaps and
// cidToUnicode tables), served to a sandboxed reader from descriptors opened before its
// filter went on. The filter traps the system calls that open a path or ask its status
// (SIGSYS): an open of a served file for reading gets a copy of its descriptor, a status
// call on a descriptor or a served file is answered with fstat, and anything else on a
// path fails with EACCES.
#pragma once

#include <string>

namespace quillomar {

// Opens every regular file under `folder` (its subfolders too, a few levels deep) for
// reading, so that it can be opened by the same name once the filter is on. Before
// EnterSandbox; a folder that is not there is left out.
void ServeLibraryFilesUnder(const std::string& folder);

// Opens the file at `path` for reading, to be served by that name (a missing file is
// left out).
void ServeLibraryFile(const std::string& path);

// Closes every descriptor above 2 but the served files'.
void CloseAllButLibraryFiles();

// Handles the trapped calls (SIGSYS). Before the filter that traps them.
bool HandleTrappedCalls();

// Whether this machine's trapped calls can be answered (x86-64 and AArch64): elsewhere
// the filter refuses calls on paths outright.
bool CanAnswerTrappedCalls();

}  // namespace quillomar
