// SPDX-License-Identifier: GPL-3.0-or-later
// What a reader process gives up before it reads its first document: address space
// beyond a limit, and every system call reading does not need (no open, no exec, no
// sockets). The readers' first-use work (code-page tables, library set-up) is done
// first, while files can still be opened.
#pragma once

#include <cstddef>

namespace quillomar {

// Caps the address space (off under AddressSanitizer, which reserves terabytes) and
// makes a failed allocation end the process with kOutOfMemoryExit (WorkerProtocol.h).
void LimitReaderMemory(std::size_t max_bytes);

// Reads a small document of every format and opens every code page the readers use,
// keeping the converters loaded for the life of the process.
void WarmUpReaders();

// Closes every descriptor above 2 and installs the system-call filter; false when the
// filter could not be installed.
bool EnterSandbox();

}  // namespace quillomar
