// SPDX-License-Identifier: GPL-3.0-or-later
// --ocr and --ocr-languages: parsed, refused when they cannot be honoured, and a picture
// read by the built program only with them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "cli/CommandLine.h"

namespace quillomar {
namespace {

// Without --ocr recognition stays off, --ocr alone leaves the language list empty, and
// --ocr-languages turns recognition on by itself. Each bad list below is refused with the same
// worded error: an empty part, a leading, trailing or doubled plus, a path, or no languages at
// all.
TEST(CommandLine, RecognitionOptions) {
  ParsedCommandLine p = ParseCommandLine({"x"});
  EXPECT_FALSE(p.options.ocr);
  p = ParseCommandLine({"--ocr", "x"});
  EXPECT_TRUE(p.options.ocr);
  EXPECT_EQ(p.options.ocr_languages, "");
  p = ParseCommandLine({"--ocr-languages", "eng+chi_sim", "x"});
  EXPECT_TRUE(p.options.ocr);
  EXPECT_EQ(p.options.ocr_languages, "eng+chi_sim");
  for (const char* bad : {"eng+", "+eng", "eng++deu", "../eng", ""})
    EXPECT_EQ(ParseCommandLine({"--ocr-languages", bad, "x"}).error,
              "invalid languages '" + std::string(bad) + "' (such as eng+deu)");
}

// Status stays -1 unless the program exited normally.
struct Outcome {
  int status = -1;
  std::string out;
};

Outcome RunCliProgram(const std::string& arguments) {
  Outcome outcome;
  // The program path is quoted but the arguments go in as given, so callers quote their own paths.
  // Standard error is dropped and standard input is empty, so out holds only standard output.
  FILE* pipe = ::popen(
      (std::string("'") + QUILLOMAR_CLI + "' " + arguments + " 2>/dev/null </dev/null").c_str(),
      "r");
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    outcome.out.append(buffer, n);
  const int status = ::pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(CliProgram, ReadsPicturesOnlyWithOcr) {
  const std::string picture = std::string("'") + QUILLOMAR_FIXTURES + "/picture/page.png'";
  const Outcome read = RunCliProgram("--ocr -m phone --region US " + picture);
  EXPECT_EQ(read.status, 0);
  // Only the first output line is compared. Without --ocr the picture is refused with status 1 and
  // no output, and --in-process or an unknown language alongside recognition gives status 2.
  EXPECT_EQ(read.out.substr(0, read.out.find('\n')), "(212) 555-0147\t+12125550147");
  const Outcome refused = RunCliProgram("-m phone --region US " + picture);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(RunCliProgram("--ocr --in-process " + picture).status, 2);
  EXPECT_EQ(RunCliProgram("--ocr-languages eng+qqq " + picture).status, 2)
      << "no trained data for qqq";
}

}  // namespace
}  // namespace quillomar
