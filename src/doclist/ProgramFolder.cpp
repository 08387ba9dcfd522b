#include "doclist/ProgramFolder.h"

namespace quillomar {

std::string ExecutableFolder() {
  return {};
}
std::string ProgramFolder() {
  return ProgramFolderFor(ExecutableFolder());
}
std::string ProgramFolderFor(const std::string& executable_folder) {
  return executable_folder;
}

}  // namespace quillomar
