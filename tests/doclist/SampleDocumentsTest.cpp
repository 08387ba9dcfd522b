// SPDX-License-Identifier: GPL-3.0-or-later
// The scrambled record of the sample documents.
#include <gtest/gtest.h>

#include <filesystem>

#include "doclist/ProgramFolder.h"
#include "doclist/SampleDocuments.h"
#include "doclist/ScratchTree.h"
#include "platform/MemorySettings.h"
#include "platform/QtSettings.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;
using testing::ScratchTree;

// Casting each code to char lets bytes above 127 be written by number.
std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

// Each byte is added to the key byte at the same position, with the key repeating, and the sum is
// brought into 1 to 255: 256 gives 1 and 510 gives 255. A multiple of 255 therefore gives 255
// rather than zero, so no scrambled byte is zero, which the all-bytes round trip checks.
TEST(ScrambleText, ShiftsByTheKeyCyclicallyAndWrapsBy255) {
  EXPECT_EQ(ScrambleText("aaa", "ab"), Bytes({'a' + 'a', 'a' + 'b', 'a' + 'a'}));
  // Sums of 255, 256 and 510 give 255, 1 and 255.
  EXPECT_EQ(ScrambleText(Bytes({128, 129, 255}), Bytes({127, 127, 255})), Bytes({255, 1, 255}));
  EXPECT_EQ(UnscrambleText(Bytes({255, 1, 255}), Bytes({127, 127, 255})), Bytes({128, 129, 255}));
  EXPECT_EQ(ScrambleText("", "tarnkelp"), "");

  std::string every_byte;
  for (int c = 1; c <= 255; ++c) every_byte += static_cast<char>(c);
  std::string scrambled = ScrambleText(every_byte, kSampleKey);
  EXPECT_EQ(scrambled.find('\0'), std::string::npos);
  EXPECT_EQ(UnscrambleText(scrambled, kSampleKey), every_byte);
  // The yield hook is called once per byte, three times for three bytes.
  int yields = 0;
  UnscrambleText("abc", kSampleKey, [&] { ++yields; });
  EXPECT_EQ(yields, 3);
}

TEST(ScrambleText, StoredFormIsTextAndComesBack) {
  std::string path = "/srv/Kundenbüro/東京 notes|/a b/c.doc";
  // The scrambled bytes pass through ToStoredText before storage and come back through
  // FromStoredText. A character outside the stored form gives nothing back.
  std::string stored = ToStoredText(ScrambleText(path, kSampleKey));
  EXPECT_EQ(UnscrambleText(FromStoredText(stored), kSampleKey), path);
  EXPECT_EQ(FromStoredText("東"), "");
}

TEST(SampleList, RecordsOnceAndLoadsWhatIsPresentAndNotListed) {
  ScratchTree program;
  std::string letter = program.File("Samples/letter.docx");
  std::string contacts = program.File("Samples/contacts.txt");
  std::string hidden = program.File("Samples/.hidden.rtf");
  MemorySettings settings;
  StoreSampleList(settings, program.Path());
  // The record holds the three paths with one byte between each pair, hence two bytes beyond their
  // lengths.
  EXPECT_EQ(FromStoredText(settings.ReadSetting("Snapshot")).size(),
            hidden.size() + contacts.size() + letter.size() + 2);

  // Loading skips paths already in the given list (compared with case) and recorded files no
  // longer present. A file added after recording is not picked up.
  EXPECT_EQ(LoadSampleList(settings, {}), (std::vector<std::string>{hidden, contacts, letter}));
  // Already listed (exact case): skipped; differing in case: loaded.
  std::string upper_letter = program.Path("Samples/LETTER.docx");
  EXPECT_EQ(LoadSampleList(settings, {hidden, contacts, upper_letter}),
            std::vector<std::string>{letter});

  fs::remove(contacts);
  program.File("Samples/added later.odt");
  EXPECT_EQ(LoadSampleList(settings, {}), (std::vector<std::string>{hidden, letter}));
}

TEST(SampleList, EmptyOrMissingRecordsLoadNothing) {
  ScratchTree program;
  program.Folder("Samples");
  MemorySettings settings;
  StoreSampleList(settings, program.Path());
  // An empty Samples folder still writes the key with an empty value, and a missing folder
  // overwrites an earlier record the same way.
  EXPECT_TRUE(settings.Has("Snapshot"));
  EXPECT_EQ(settings.ReadSetting("Snapshot"), "");
  EXPECT_TRUE(LoadSampleList(settings, {}).empty());
  EXPECT_TRUE(LoadSampleList(MemorySettings(), {}).empty());
  settings.WriteSetting("Snapshot", "x");
  StoreSampleList(settings, program.Path("missing"));
  EXPECT_EQ(settings.ReadSetting("Snapshot"), "");
}

// The given folder is kept unless it lacks Samples while share/quillomar under its parent has
// them. A Samples folder next to the executable wins.
TEST(ProgramFolder, IsTheBuildFolderOrTheInstalledDataFolder) {
  ScratchTree tree;
  EXPECT_EQ(ProgramFolderFor(tree.Folder("build/bin")), tree.Path("build/bin"));
  tree.Folder("prefix/share/quillomar/Samples");
  EXPECT_EQ(ProgramFolderFor(tree.Folder("prefix/bin")), tree.Path("prefix/share/quillomar"));
  tree.Folder("prefix/bin/Samples");
  EXPECT_EQ(ProgramFolderFor(tree.Path("prefix/bin")), tree.Path("prefix/bin"));
  EXPECT_FALSE(ExecutableFolder().empty());
}

}  // namespace
}  // namespace quillomar

namespace quillomar {
namespace {

TEST(SampleList, RecordSurvivesTheUsersSettingsFile) {
  testing::ScratchTree program;
  std::string odd = program.File("Samples/Bücher & \"Kontakte\" 2024.txt");
  std::string ini = program.Path("Kestrune.ini");
  {
    // The first settings object goes out of scope before a second one opens the same ini path, so
    // the record comes back from the file with quotes, ampersand and non-ASCII letters intact.
    QtSettings settings(QString::fromStdString(ini));
    StoreSampleList(settings, program.Path());
  }
  QtSettings settings(QString::fromStdString(ini));
  EXPECT_EQ(LoadSampleList(settings, {}), std::vector<std::string>{odd});
}

}  // namespace
}  // namespace quillomar
