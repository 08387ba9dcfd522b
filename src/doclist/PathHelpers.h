// SPDX-License-Identifier: GPL-3.0-or-later
// Small path routines of the document list: cleaning a joined path, looking a path up in
// a list, and asking whether a file can be stat'ed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillomar {

// The separator the path routines work with: "\" on Windows, "/" elsewhere.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Halves every run of separators (a pair becomes one, left to right without overlap, so
// three become two). A path that begins with separators begins with exactly two on
// Windows (the UNC form) and exactly one elsewhere. Pure; never fails.
std::string NormalizePath(std::string_view path);

// True when some entry of `list` equals `path` exactly (letter case counts).
bool IsListed(const std::vector<std::string>& list, std::string_view path);

// True when the last-modified time of `path` can be read; false for any failure.
bool IsFilePresent(const std::string& path);

}  // namespace quillomar
