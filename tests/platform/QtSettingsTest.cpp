// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtSettings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "ScopedEnvironment.h"
#include "base/ErrorReport.h"

namespace quillomar {
namespace {

// XDG_CONFIG_HOME is pointed at a temporary folder, so the default-constructed store must land
// there, and separate QtSettings instances must see what the first one wrote.
TEST(QtSettings, UserStoreIsKestruneIniUnderTheConfigFolder) {
  QTemporaryDir config;
  const testing::ScopedEnvironment restored({"XDG_CONFIG_HOME"});
  // This must come before QtSettings is constructed, or FileName would not match the temporary
  // folder.
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QtSettings settings;
  settings.WriteSetting("Phone Length0", "1");
  EXPECT_EQ(settings.FileName(), config.filePath("Kestrune.ini"));
  EXPECT_EQ(QtSettings().ReadSetting("Phone Length0"), "1");
  EXPECT_EQ(QtSettings().ReadSetting("Extension", "doc"), "doc");
  std::ifstream file(config.filePath("Kestrune.ini").toStdString());
  std::string text((std::istreambuf_iterator<char>(file)), {});
  // The raw file is checked: keys sit under a [Quillomar] group, and the space in "Phone Length0"
  // is written as %20, the way QSettings escapes INI keys.
  EXPECT_NE(text.find("[Quillomar]"), std::string::npos);
  EXPECT_NE(text.find("Phone%20Length0=1"), std::string::npos);
}

TEST(QtSettings, DamagedFileReadsAsDefaults) {
  QTemporaryDir dir;
  QString path = dir.filePath("Kestrune.ini");
  static const char kGarbage[] = "\0\xff[Quill\n=\x01\x02[[[\n\xfe";
  // The explicit length of sizeof minus one keeps the leading NUL byte, which a plain C-string
  // conversion would stop at.
  std::ofstream(path.toStdString(), std::ios::binary) << std::string(kGarbage, sizeof kGarbage - 1);
  QtSettings settings(path);
  // Unreadable content reads as missing keys: empty with no fallback, and the fallback otherwise.
  EXPECT_EQ(settings.ReadSetting("LastFolder"), "");
  EXPECT_EQ(settings.ReadSetting("Extension", "doc"), "doc");
}

TEST(QtSettings, RefusedWriteThrowsToTheCaller) {
  QTemporaryDir dir;
  // The parent of the settings file is a regular file, so nothing can be written there.
  std::ofstream(dir.filePath("blocker").toStdString()) << "x";
  QtSettings settings(dir.filePath("blocker/Kestrune.ini"));
  EXPECT_THROW(settings.WriteSetting("Extension", "txt"), Failure);
  // A failed write must leave the object usable, still answering reads with their fallback.
  EXPECT_EQ(settings.ReadSetting("Missing", "fallback"), "fallback");
}

}  // namespace
}  // namespace quillomar
