// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the window program: documents and folders to list at start-up
// (as a desktop entry's %F passes them), or a request for the usage or the version.
#pragma once

#include <string>
#include <vector>

namespace quillomar {

struct AppCommandLine {
  std::vector<std::string> paths;  // absolute, in the order given
  bool help = false;
  bool version = false;
  std::string error;  // the first unknown option; empty when there is none
};

// `args` without the program name; relative paths are taken from `current_folder`.
AppCommandLine ParseAppCommandLine(const std::vector<std::string>& args,
                                   const std::string& current_folder);

std::string AppUsageText();

}  // namespace quillomar
