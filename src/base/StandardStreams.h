// SPDX-License-Identifier: GPL-3.0-or-later
// Standard input, output and error, made safe to use before anything opens a file: a
// program started with one of them closed would otherwise give its number to the next
// file or socket it opens, and write its messages into it, or read from it.
#pragma once

namespace quillomar {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed: reading gives
// nothing, writing goes nowhere. Ends the process (status 127) when /dev/null cannot be
// opened. Call first thing in main, before any thread starts.
void OpenClosedStandardStreams();

}  // namespace quillomar
