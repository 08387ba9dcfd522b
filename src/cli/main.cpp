// SPDX-License-Identifier: GPL-3.0-or-later
// quillomar-cli: phone numbers out of documents, for scripts and headless machines.
#include <cstdio>
#include <iostream>

#include "base/StandardStreams.h"
#include "cli/CliRun.h"
#include "cli/CommandLine.h"
#include "doclist/ProgramFolder.h"
#include "output/TemporaryFiles.h"
#include "platform/QtSettings.h"

int main(int argc, char** argv) {
  using namespace quillomar;
  // Only a parse error exits with 2, after its message and the usage text, both on stderr. Help is
  // checked before version, and both exit with 0 before any signal handling is set up or settings
  // are opened.
  OpenClosedStandardStreams();
  ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "quillomar-cli: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("quillomar-cli %s\n", QUILLOMAR_VERSION);
    return 0;
  }
  RemoveTemporaryFilesOnSignals();
  // Unless the run stays in-process, it is given the reader program's path, looked up beside the
  // executable first.
  if (!parsed.options.in_process) parsed.options.reader_program = ReaderProgram();
  QtSettings settings;
  // Whatever RunCli returns becomes the process's exit status.
  return RunCli(parsed.options, settings, {std::cin, stdout, stderr});
}
