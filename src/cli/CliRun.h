// SPDX-License-Identifier: GPL-3.0-or-later
// What quillomar-cli does once its command line is parsed.
#pragma once

#include <cstdio>
#include <istream>

#include "cli/CommandLine.h"

namespace quillomar {

class Settings;

struct CliStreams {
  std::istream& in;
  std::FILE* out;
  std::FILE* err;
};

// Runs the extraction the options describe; returns the exit status. `settings` gives
// the saved ticks when no lengths are given; it is only read.
int RunCli(const CliOptions& options, const Settings& settings, CliStreams streams);

}  // namespace quillomar
