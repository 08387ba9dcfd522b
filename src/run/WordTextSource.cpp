// SPDX-License-Identifier: GPL-3.0-or-later
// Document text through the built-in readers, and the editor and start-up checks around
// it (see WordTextSource.h).
#include "run/WordTextSource.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "readers/DocumentReader.h"
#include "run/DocumentFile.h"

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

// The editors' owner and lock files of one folder, listed once: a run may list
// thousands of documents of the same folder, and one listing costs far less than a
// few look-ups per document.
class LockFilesOfFolders {
 public:
  bool HasEditorLock(const std::string& path) {
    fs::path document(path);
    if (document.filename().empty()) return false;
    const std::unordered_set<std::string>* locks = LocksIn(document.parent_path());
    for (const std::string& lock : EditorLockNames(document)) {
      if (locks) {
        if (locks->count(lock)) return true;
        continue;
      }
      std::error_code error;  // a folder that cannot be listed: ask for each name
      if (fs::exists(document.parent_path() / lock, error) && !error) return true;
    }
    return false;
  }

 private:
  const std::unordered_set<std::string>* LocksIn(const fs::path& folder) {
    auto [entry, added] = folders_.try_emplace(folder.string());
    if (added) {
      std::error_code error;
      std::unordered_set<std::string> locks;
      for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
           !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.starts_with("~$") || name.starts_with(".~lock.")) locks.insert(std::move(name));
      }
      if (!error) entry->second = std::move(locks);
    }
    return entry->second ? &*entry->second : nullptr;
  }

  std::unordered_map<std::string, std::optional<std::unordered_set<std::string>>> folders_;
};

}  // namespace

ReadResult GetWordDocumentText(const std::string& path, DocumentParts parts) {
  ReadLimits limits;
  limits.parts = parts;
  std::string bytes;
  if (std::string reason = LoadDocumentFile(path, limits.max_file_bytes, bytes); !reason.empty())
    return ReadResult::Failure(std::move(reason));
  return ReadDocumentBytes(bytes, limits);
}

bool IsWordRunning(const std::vector<std::string>& document_paths) {
  try {
    LockFilesOfFolders folders;
    for (const std::string& path : document_paths)
      if (folders.HasEditorLock(path)) return true;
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
