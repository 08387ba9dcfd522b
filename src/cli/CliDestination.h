// SPDX-License-Identifier: GPL-3.0-or-later
// Where quillomar-cli's results go: a file replaced only once complete, or a stream.
// Either way the first failed write is kept with its errno, so a full disk gives the
// same reason in every format.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/CommandLine.h"
#include "output/ReplacingFile.h"

namespace quillomar {

class CliDestination {
 public:
  // Returns an error message (exit status 2) when the file cannot be made or may not be
  // replaced.
  std::string Open(const CliOptions& options);

  // Writes a complete piece of output.
  void Write(const std::function<void(std::ostream&)>& text, std::FILE* out);

  // Writes a complete file through a library that takes the file's name; the command
  // line makes sure there is an output file for such a format.
  void WriteByName(const std::function<void(const std::string& path)>& write);

  // Returns an error message (exit status 1) when the output could not be completed.
  std::string Finish(std::FILE* out);

  // True when `path` is the output file or its temporary file: a run never reads them.
  bool IsOwnFile(const std::string& path) const;

 private:
  std::string name_;
  bool replace_ = false;
  std::unique_ptr<ReplacingFile> file_;
  std::optional<FileIdentity> target_identity_;
  std::string error_;
};

}  // namespace quillomar
