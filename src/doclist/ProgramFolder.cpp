#include "doclist/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace quillomar {
namespace {
namespace fs = std::filesystem;
}

std::string ExecutableFolder() {
  std::error_code error;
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
  if (folder.filename() != "bin" || fs::is_directory(folder / "Samples", error))
    return executable_folder;
  fs::path shared = folder.parent_path() / "share" / "quillomar";
  return fs::is_directory(shared, error) ? shared.string() : executable_folder;
}

}  // namespace quillomar
