// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppCommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillomar {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Relative paths are joined to the working folder and normalised ("./sub/../d" gives
// "/home/user/d"). The empty argument and the first "--" are dropped, while "-" and, after "--",
// "-e.rtf" are kept as file names.
TEST(AppCommandLine, PathsBecomeAbsoluteInTheOrderGiven) {
  AppCommandLine parsed =
      ParseAppCommandLine({"a.docx", "/tmp/b c.doc", "./sub/../d", "", "-", "--", "-e.rtf"},
                          "/home/user");
  EXPECT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.help || parsed.version);
  EXPECT_THAT(parsed.paths, ElementsAre("/home/user/a.docx", "/tmp/b c.doc", "/home/user/d",
                                        "/home/user/-", "/home/user/-e.rtf"));
}

// Each case checks the help flag, the version flag and the error. The error names only the first
// unknown option, even when a known one such as --version follows it.
TEST(AppCommandLine, OptionsAndTheirErrors) {
  struct Case {
    std::vector<std::string> args;
    bool help, version;
    std::string error;
  } cases[] = {
      {{"--help"}, true, false, ""},
      {{"-h", "a.doc"}, true, false, ""},
      {{"--version"}, false, true, ""},
      // Asked for before the toolkit has removed its own options.
      {{"-platform", "offscreen", "--version"}, false, true, "unknown option -platform"},
      {{"--bogus", "-x"}, false, false, "unknown option --bogus"},
      {{"--", "--help"}, false, false, ""},
  };
  for (const Case& c : cases) {
    AppCommandLine parsed = ParseAppCommandLine(c.args, "/w");
    EXPECT_EQ(parsed.help, c.help) << c.args[0];
    EXPECT_EQ(parsed.version, c.version) << c.args[0];
    EXPECT_EQ(parsed.error, c.error) << c.args[0];
  }
  // No arguments at all give no paths.
  EXPECT_THAT(ParseAppCommandLine({}, "/w").paths, IsEmpty());
}

}  // namespace
}  // namespace quillomar
