// SPDX-License-Identifier: GPL-3.0-or-later
#include "doclist/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace quillomar {
namespace {
namespace fs = std::filesystem;
}

std::string ExecutableFolder() {
  std::error_code error;
  // /proc/self/exe is the Linux link to the running executable. Any failure to read it gives ""
  // rather than an exception.
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

std::string ProgramFolder() {
  return ProgramFolderFor(ExecutableFolder());
}

std::string ProgramFolderFor(const std::string& executable_folder) {
  // In a build tree the data sits beside the program; an installed program in
  // <prefix>/bin finds it in <prefix>/share/quillomar.
  std::error_code error;
  fs::path folder(executable_folder);
  // A folder not named "bin", or one holding Samples, is returned as it is; so is "". For example,
  // "/usr/bin" without "/usr/bin/Samples" goes on to look for "/usr/share/quillomar".
  if (folder.filename() != "bin" || fs::is_directory(folder / "Samples", error))
    return executable_folder;
  fs::path shared = folder.parent_path() / "share" / "quillomar";
  // A missing shared folder, or one that cannot be examined, leaves the executable folder as the
  // answer.
  return fs::is_directory(shared, error) ? shared.string() : executable_folder;
}

std::string ReaderProgram() {
  return ReaderProgramFor(ExecutableFolder());
}

std::string ReaderProgramFor(const std::string& executable_folder) {
  constexpr char kReader[] = "quillomar-reader";
  std::error_code error;
  fs::path folder(executable_folder);
  fs::path beside = folder / kReader;
  // The reader beside the program wins. The beside path is also returned when neither candidate
  // exists, so the result is never empty.
  if (fs::exists(beside, error)) return beside.string();
  fs::path installed = folder.parent_path() / "libexec" / "quillomar" / kReader;
  return fs::exists(installed, error) ? installed.string() : beside.string();
}

}  // namespace quillomar
