#include "doclist/FolderWalk.h"

namespace quillomar {

void GetSubDirectories2016(std::vector<std::string>&, bool, ErrorReport&, const YieldHook&) {}
std::vector<std::string> ListFolderFiles(const std::string&, const std::string&) {
  return {};
}
bool MatchesWildcard(std::string_view, std::string_view) {
  return false;
}
bool CanOpenFile(const std::string&) {
  return false;
}
bool IsFolder(const std::string&) {
  return false;
}
bool HasBadNameChars(std::string_view) {
  return false;
}
bool IsEditorTemporaryFile(std::string_view) {
  return false;
}
std::vector<std::string> ScanFolderForDocuments(const std::string&, const std::string&,
                                                ErrorReport&, const YieldHook&, std::string_view) {
  return {};
}

}  // namespace quillomar
