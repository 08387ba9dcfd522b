// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppCommandLine.h"

#include <filesystem>

namespace quillomar {
namespace {

std::string Absolute(const std::string& path, const std::string& current_folder) {
  std::filesystem::path given(path);
  if (given.is_absolute()) return path;
  return (std::filesystem::path(current_folder) / given).lexically_normal().string();
}

}  // namespace

AppCommandLine ParseAppCommandLine(const std::vector<std::string>& args,
                                   const std::string& current_folder) {
  // --help and --version win over a bad option anywhere, so they answer even before the
  // toolkit has taken its own options (-platform and friends) out of the list.
  AppCommandLine parsed;
  bool options_ended = false;
  for (const std::string& arg : args) {
    if (arg.empty()) continue;
    if (options_ended || arg[0] != '-' || arg == "-") {
      parsed.paths.push_back(Absolute(arg, current_folder));
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "-h" || arg == "--help") {
      parsed.help = true;
    } else if (arg == "--version") {
      parsed.version = true;
    } else if (parsed.error.empty()) {
      parsed.error = "unknown option " + arg;
    }
  }
  return parsed;
}

std::string AppUsageText() {
  return "Usage: quillomar [FILE|FOLDER]...\n"
         "Opens the window with the documents listed: each FILE as given, and every file\n"
         "of each FOLDER and its subfolders, as when they are dropped on the list.\n"
         "\n"
         "Options:\n"
         "  -h, --help     show this help\n"
         "      --version  show the version\n"
         "  --             the arguments that follow are paths\n";
}

}  // namespace quillomar
