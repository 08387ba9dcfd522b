// Document text through the built-in readers, and the editor and start-up checks around
// it (see WordTextSource.h).
#include "engine/WordTextSource.h"

#include <filesystem>
#include <system_error>

#include "readers/DocumentReader.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

// Drops the first `count` characters of UTF-8 text.
std::string DropCharacters(const std::string& text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t dropped = 0; dropped < count && pos < text.size(); ++dropped) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return text.substr(pos);
}

std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// The owner and lock file names editors create beside an open document. Word keeps the
// owner file's name short: for a name stem of seven characters or more "~$" replaces its
// first two characters (some versions only one of a seven-character stem).
std::vector<std::string> EditorLockNames(const fs::path& document) {
  std::string name = document.filename().string();
  std::vector<std::string> names = {"~$" + name, ".~lock." + name + "#"};
  if (CharacterCount(document.stem().string()) >= 7) {
    names.push_back("~$" + DropCharacters(name, 1));
    names.push_back("~$" + DropCharacters(name, 2));
  }
  return names;
}

bool HasEditorLock(const std::string& path) {
  fs::path document(path);
  if (document.filename().empty()) return false;
  for (const std::string& lock : EditorLockNames(document)) {
    std::error_code error;
    if (fs::exists(document.parent_path() / lock, error) && !error) return true;
  }
  return false;
}

}  // namespace

ReadResult GetWordDocumentText(const std::string& path) {
  return ReadDocumentFile(path);
}

bool IsWordRunning(const std::vector<std::string>& document_paths) {
  try {
    for (const std::string& path : document_paths)
      if (HasEditorLock(path)) return true;
  } catch (...) {  // a name the file system cannot take: nothing is open there
  }
  return false;
}

bool WarnIfWordRunning(const std::vector<std::string>& document_paths, WordPrompt& prompt) {
  if (!IsWordRunning(document_paths)) return false;
  return !prompt.AskYesNo(std::string(kWordRunningWarning));
}

bool BuiltInReadersAvailable() {
  return true;
}

bool CheckWordInstalled(WordPrompt& prompt, const ReaderStartTest& can_start) {
  bool started = false;
  try {
    started = can_start();
  } catch (...) {  // every failure of the test means no reader could be started
  }
  if (started) return true;
  prompt.Tell(std::string(kWordNotInstalledMessage));
  return false;
}

}  // namespace quillomar
