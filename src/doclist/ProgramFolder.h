// SPDX-License-Identifier: GPL-3.0-or-later
// The folder that holds the program's data: the running executable's folder in a build
// tree, or <prefix>/share/quillomar when the program is installed in <prefix>/bin.
#pragma once

#include <string>

namespace quillomar {

// Folder of the running executable, without a trailing separator ("" when unknown).
std::string ExecutableFolder();

// The program folder: ExecutableFolder() unless it is "<prefix>/bin" without a Samples
// folder beside the program and "<prefix>/share/quillomar" exists, then the latter.
std::string ProgramFolder();

// The same rule applied to a given executable folder (testable).
std::string ProgramFolderFor(const std::string& executable_folder);

// The reader program documents are read in: beside the program in a build tree,
// <prefix>/libexec/quillomar/quillomar-reader once installed in <prefix>/bin.
std::string ReaderProgram();
std::string ReaderProgramFor(const std::string& executable_folder);

}  // namespace quillomar
