// SPDX-License-Identifier: GPL-3.0-or-later
#include "doclist/SampleDocuments.h"

#include "doclist/FolderWalk.h"
#include "doclist/PathHelpers.h"

namespace quillomar {
namespace {

constexpr char kRecordSeparator = '|';

// Every "|" splits, and empty pieces are kept: "a||b" gives "a", "", "b". The last piece is taken
// when find returns npos, because substr clamps the overlong length. Only an empty record gives no
// paths.
std::vector<std::string> SplitRecord(std::string_view record) {
  std::vector<std::string> paths;
  if (record.empty()) return paths;
  std::size_t start = 0;
  while (true) {
    std::size_t bar = record.find(kRecordSeparator, start);
    paths.emplace_back(record.substr(start, bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return paths;
}

}  // namespace

std::string SampleFolder(const std::string& program_folder) {
  return program_folder + kPathSeparator + "Samples";
}

void StoreSampleList(Settings& settings, const std::string& program_folder,
                     const YieldHook& yield) {
  const std::string folder = SampleFolder(program_folder);
  std::string record;
  // A listing failure throws to the caller before anything is written. A missing sample folder
  // yields an empty record.
  for (const std::string& name : ListFolderFiles(folder, "*.*")) {
    if (!record.empty()) record += kRecordSeparator;
    record += folder + kPathSeparator + name;
  }
  // The record is scrambled first and only then turned into Latin-1 text; LoadSampleList undoes
  // the two steps in the reverse order.
  settings.WriteSetting(std::string(kSnapshotKey),
                        ToStoredText(ScrambleText(record, kSampleKey, yield)));
}

std::vector<std::string> LoadSampleList(const Settings& settings,
                                        const std::vector<std::string>& listed,
                                        const YieldHook& yield) {
  // An absent record reads as "False", which unscrambles to no existing file.
  std::string stored = settings.ReadSetting(std::string(kSnapshotKey), "False");
  std::string record = UnscrambleText(FromStoredText(stored), kSampleKey, yield);
  std::vector<std::string> to_append;
  // Empty pieces and vanished files fail IsFilePresent. A path already listed, or already taken
  // earlier from this record, is skipped, so each is appended once in record order.
  for (std::string& path : SplitRecord(record)) {
    if (!IsFilePresent(path) || IsListed(listed, path) || IsListed(to_append, path)) continue;
    to_append.push_back(std::move(path));
  }
  return to_append;
}

}  // namespace quillomar
