// SPDX-License-Identifier: GPL-3.0-or-later
// The folder scan's building blocks: the breadth-first walk below a list of folders, the
// wildcard listing of one folder's files, and the file tests the scan relies on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorReport.h"
#include "base/YieldHook.h"

namespace quillomar {

inline constexpr std::string_view kFolderWalkLocation =
    "in Orvantide2021/08/31.AddFolder.GetSubDirectories2016 ";

// Appends to `folders` every folder below those already in it, breadth-first (level by
// level, grouped by parent in the parents' order, names in NaturalLess order within a
// parent), and removes folders that cannot be read (permission denied, vanished). Every
// path in `folders` ends with a separator. Symbolic links to folders found below are
// neither listed nor descended into (the caller's own folders are walked even when they
// are links). Every name is walked, whatever its bytes. A folder that cannot be listed
// (no permission, a path too long) is reported and left out; one that vanished is left
// out quietly. Failures (such as one of `yield`) are reported to `report` with
// kFolderWalkLocation and the walk goes on. `yield` runs once per folder looked up, per subfolder
// listed and per folder collected.
// `unreadable` learns of each folder left out because it cannot be read, and why
// (besides the report), so that a caller can list it.
using UnreadableFolderHook =
    std::function<void(const std::string& folder, const std::string& reason)>;
void GetSubDirectories2016(std::vector<std::string>& folders, bool recurse, ErrorReport& report,
                           const YieldHook& yield = {},
                           const UnreadableFolderHook& unreadable = {});

// The names (no folder) of the entries of `folder` that match `pattern` ("*" any run,
// "?" any one character, letter case ignored) and are not folders, hidden ones and names
// that are not UTF-8 included, readable now or not (the run reports what it cannot
// read), in NaturalLess order. Empty when none match or the folder does not exist.
// Throws quillomar::Failure when the folder cannot be listed (no permission...).
std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& pattern);

// The wildcard match of ListFolderFiles ("*.*" also matches names without a dot). A
// pattern whose extension is three characters without "*" ("*.doc", "*.do?") also matches
// names whose longer extension begins with a match of them ("a.docx", "a.DOCM"), as names
// were once matched by their short forms; "notes.adoc" does not match "*.doc".
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// True when `path` names an existing regular file that can be opened for reading. A
// folder, a missing file, a dangling link, a FIFO or a device gives false without
// blocking. Never throws.
bool CanOpenFile(const std::string& path);

// True when `path` names something that exists and is not a folder (links followed),
// whether or not it can be opened now: a file the user may not read still belongs in the
// document list, where its run reports it. Never throws.
bool IsExistingFile(const std::string& path);

// True when `path` is a folder (a symbolic link to a folder counts); false otherwise or
// when it cannot be examined. Never throws.
bool IsFolder(const std::string& path);

// True for the hidden working copies an editor keeps beside an open document, which the
// folder scan skips: Word's owner files "~$..." and LibreOffice's lock files
// ".~lock.NAME#".
bool IsEditorTemporaryFile(std::string_view name);

inline constexpr std::string_view kFolderScanLocation =
    "in Brindlecast2021/08/31.Form1.PushButton4_Click ";

// The extension as the pattern wants it: a leading "*." or "." is dropped, so "docx",
// ".docx" and "*.docx" all mean the same.
std::string_view BareExtension(std::string_view extension);

// The folder scan below `folder` for files matching "*." + BareExtension(`extension`)
// ("*" for all):
// walks the tree, skips names beginning with "~" and editor temporary files, and returns
// the normalised paths folder by folder. Walk failures go to `report` as in
// GetSubDirectories2016; a folder whose files cannot be listed is reported with
// `scan_location` at checkpoint 118 and the scan goes on with the next folder. Every
// folder left out for a failure is also given to `unreadable`.
std::vector<std::string> ScanFolderForDocuments(
    const std::string& folder, const std::string& extension, ErrorReport& report,
    const YieldHook& yield = {}, std::string_view scan_location = kFolderScanLocation,
    const UnreadableFolderHook& unreadable = {});

}  // namespace quillomar
