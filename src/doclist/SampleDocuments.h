// SPDX-License-Identifier: GPL-3.0-or-later
// The record of the sample documents installed beside the program: made once into the
// "Snapshot" setting, scrambled, and read back by the "Load Sample/Example Files" command.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/YieldHook.h"
#include "platform/Settings.h"

namespace quillomar {

inline constexpr std::string_view kSnapshotKey = "Snapshot";
inline constexpr std::string_view kSampleKey = "tarnkelp";

// `program_folder` + "/Samples".
std::string SampleFolder(const std::string& program_folder);

// Records the full paths of the files of the sample folder, joined by "|", scrambled with
// the key "tarnkelp", as "Snapshot". Unguarded: a failure reaches the caller.
void StoreSampleList(Settings& settings, const std::string& program_folder,
                     const YieldHook& yield = {});

// The recorded sample paths that still exist and are not in `listed`, in record order:
// what "Load Sample/Example Files" appends. Unguarded.
std::vector<std::string> LoadSampleList(const Settings& settings,
                                        const std::vector<std::string>& listed,
                                        const YieldHook& yield = {});

// The byte-wise shift of the sample record: byte c with key byte k becomes c + k, less 255
// when above 255 (so 1..255 maps onto 1..255); the key is used cyclically. Unscrambling
// reverses it. Works on the bytes of the text (UTF-8 paths round-trip whatever their
// characters); `yield` runs once per byte.
std::string ScrambleText(std::string_view text, std::string_view key, const YieldHook& yield = {});
std::string UnscrambleText(std::string_view text, std::string_view key,
                           const YieldHook& yield = {});

// How a scrambled record is kept in the settings store, which holds UTF-8 text: each byte
// becomes the character with that code (Latin-1), and back. FromStoredBytes gives up
// (empty result) on characters above 255.
std::string ToStoredText(std::string_view bytes);
std::string FromStoredText(std::string_view text);

}  // namespace quillomar
