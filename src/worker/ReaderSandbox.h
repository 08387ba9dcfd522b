// SPDX-License-Identifier: GPL-3.0-or-later
// What a reader process gives up before it reads its first document: address space
// beyond a limit, and every system call reading does not need (no open, no exec, no
// sockets). The readers' first-use work (code-page tables, library set-up) is done
// first, while files can still be opened (ReaderPreparation.h).
#pragma once

#include <cstddef>

namespace quillomar {

// Sends what GLib and the libraries on it (libgsf) would print on standard error or
// output to the run instead (NoteForTheRun): warnings and critical messages, not debug
// ones. First thing in the reader, before any library logs.
void SendLibraryMessagesToTheRun();

// Ends the reader with the run that started it: when the thread that started it ends
// (the run starts readers from one thread that lasts as long as their pool) or the run
// has already gone, the reader is killed rather than reading on alone. `run_socket` is
// the socket to the run, whose peer is the run. False when the run is gone already.
bool EndWithTheRun(int run_socket);

// Caps the address space (off under AddressSanitizer, which reserves terabytes) and
// makes a failed allocation end the process with kOutOfMemoryExit (WorkerProtocol.h).
void LimitReaderMemory(std::size_t max_bytes);

// Closes every descriptor above 2 (but the served library files') and installs the
// system-call filter; false when the filter could not be installed. No namespaces: the
// filter already refuses every call on a path but the served files, and every socket
// call, so a fresh mount or network namespace would take nothing more away, and making
// one costs each reader processor time (and the kernel a network namespace's teardown).
bool EnterSandbox();

}  // namespace quillomar
