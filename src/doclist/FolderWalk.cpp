// SPDX-License-Identifier: GPL-3.0-or-later
// The breadth-first walk below a list of folders and the listing of one folder's files.
#include "doclist/FolderWalk.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "doclist/NaturalOrder.h"
#include "doclist/PathHelpers.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

// A folder that vanished while the walk ran holds nothing to report.
bool HasVanished(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

// Every name the file system allows is walked: the list shows a name that is not UTF-8
// with replacement characters, and the run opens it by its real bytes.
bool IsListableName(const std::string& name) {
  return name != "." && name != "..";
}

void SortNaturally(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
}

// The walkable subfolders of `folder`, sorted. A symbolic link to a folder is neither
// listed nor followed: that also keeps link loops out of the walk. Sets `error` when the
// folder cannot be listed.
std::vector<std::string> SubfolderNames(const std::string& folder, const YieldHook& yield,
                                        std::error_code& error) {
  std::vector<std::string> names;
  fs::directory_iterator it(folder, fs::directory_options::none, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code entry_error;
    if (it->is_symlink(entry_error) || !it->is_directory(entry_error)) continue;
    if (yield) yield();
    std::string name = it->path().filename().string();
    if (IsListableName(name)) names.push_back(std::move(name));
  }
  SortNaturally(names);
  return names;
}

// Phase 1 for one level: appends the subfolders of every folder of `level` to `next`,
// and clears `readable[i]` for the folders that cannot be listed. A folder that vanished
// goes quietly; any other reason (no permission, a path too long) is reported.
void ListLevel(const std::vector<std::string>& level, std::vector<std::string>& next,
               std::vector<bool>& readable, Guard& guard, const YieldHook& yield,
               const UnreadableFolderHook& unreadable) {
  auto left_out = [&](const std::string& folder, const std::error_code& error) {
    guard.Report("Could not read the folder " + folder + ": " + error.message());
    if (!unreadable) return;
    std::string named = folder;  // as a path is shown: without the closing separator
    if (named.size() > 1 && named.back() == kPathSeparator) named.pop_back();
    guard.Run([&] { unreadable(named, error.message()); });
  };
  for (std::size_t i = 0; i < level.size(); ++i) {
    const std::string& folder = level[i];
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
      // A missing chosen folder stays (nothing below it); one the system cannot even
      // look at (a path too long) is named.
      std::error_code error(errno, std::generic_category());
      if (!HasVanished(error)) {
        readable[i] = false;
        left_out(folder, error);
      }
      continue;
    }
    if (!S_ISDIR(info.st_mode)) continue;
    if (yield) guard.Step(114, yield);
    std::error_code error;
    std::vector<std::string> names;
    // A failing hook is reported and the listing goes on.
    YieldHook guarded_yield;
    if (yield) guarded_yield = [&] { guard.Step(124, yield); };
    guard.Step(118, [&] { names = SubfolderNames(folder, guarded_yield, error); });
    if (error) {
      readable[i] = false;
      if (!HasVanished(error)) left_out(folder, error);
      continue;
    }
    for (const std::string& name : names) next.push_back(folder + name + kPathSeparator);
  }
}

// Phase 2 for one level below the caller's: the folders still present go to `folders`.
void CollectLevel(std::vector<std::string>& level, const std::vector<bool>& readable,
                  std::vector<std::string>& folders, Guard& guard, const YieldHook& yield) {
  for (std::size_t i = 0; i < level.size(); ++i) {
    if (!readable[i] || !IsFolder(level[i])) continue;
    if (yield) guard.Step(156, yield);
    folders.push_back(std::move(level[i]));
  }
}

}  // namespace

void GetSubDirectories2016(std::vector<std::string>& folders, bool recurse, ErrorReport& report,
                           const YieldHook& yield, const UnreadableFolderHook& unreadable) {
  Guard guard(report, kFolderWalkLocation);
  guard.SetCheckpoint(100);
  // The caller's folders are walked even when they are links: the user chose them.
  std::vector<std::string> level = std::move(folders);
  folders.clear();
  std::vector<bool> readable(level.size(), true);
  std::vector<std::string> next;
  ListLevel(level, next, readable, guard, yield, unreadable);
  for (std::size_t i = 0; i < level.size(); ++i)
    if (readable[i]) folders.push_back(std::move(level[i]));

  // Level by level: only two levels are held besides the result.
  while (!next.empty()) {
    level = std::move(next);
    next.clear();
    readable.assign(level.size(), true);
    if (recurse) ListLevel(level, next, readable, guard, yield, unreadable);
    CollectLevel(level, readable, folders, guard, yield);
  }
}

std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& pattern) {
  std::string prefix = folder;
  if (prefix.empty() || prefix.back() != kPathSeparator) prefix += kPathSeparator;
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator it(prefix, fs::directory_options::none, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string name = it->path().filename().string();
    if (!MatchesWildcard(name, pattern)) continue;
    // Whatever is not a folder is listed, readable now or not: the run reports what it
    // cannot read rather than the listing dropping it unseen.
    std::error_code entry_error;
    if (!it->is_directory(entry_error)) names.push_back(std::move(name));
  }
  // A folder that is not there has no files (the sample folder of an unusual install).
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
    return {};
  if (error)
    throw Failure("Could not list the files of " + folder + ": " + error.message(), error.value());
  SortNaturally(names);
  return names;
}

std::string_view BareExtension(std::string_view extension) {
  if (extension.starts_with("*."))
    extension.remove_prefix(2);
  else if (extension.starts_with("."))
    extension.remove_prefix(1);
  return extension;
}

std::vector<std::string> ScanFolderForDocuments(const std::string& folder,
                                                const std::string& extension, ErrorReport& report,
                                                const YieldHook& yield,
                                                std::string_view scan_location,
                                                const UnreadableFolderHook& unreadable) {
  std::vector<std::string> folders{folder + kPathSeparator};
  GetSubDirectories2016(folders, true, report, yield, unreadable);
  Guard guard(report, scan_location);
  const std::string pattern = "*." + std::string(BareExtension(extension));
  std::vector<std::string> paths;
  for (std::string& f : folders) {
    f.pop_back();
    std::vector<std::string> names;
    guard.SetCheckpoint(118);
    try {
      names = ListFolderFiles(f, pattern);
    } catch (const std::exception& failure) {
      guard.Report(failure.what());
      if (unreadable) guard.Run([&] { unreadable(f, failure.what()); });
      continue;
    }
    guard.SetCheckpoint(120);
    for (const std::string& name : names) {
      // "~" names are the word processor's owner and temporary files.
      if (name.front() == '~' || IsEditorTemporaryFile(name)) continue;
      paths.push_back(NormalizePath(f + kPathSeparator + name));
    }
  }
  return paths;
}

}  // namespace quillomar
