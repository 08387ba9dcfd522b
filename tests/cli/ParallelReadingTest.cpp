// SPDX-License-Identifier: GPL-3.0-or-later
// Reading documents on several threads must not change a single byte of the output:
// same numbers, same order, same first documents, same refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "ReadAllOfFile.h"
#include "SharedCorpus.h"
#include "cli/CliRun.h"
#include "cli/CommandLine.h"
#include "platform/MemorySettings.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

// Exit status of one run, with all it wrote to standard output and to standard error.
struct Output {
  int status;
  std::string out, err;
};

// Runs the CLI in this process on a folder, with only the job count varying between calls, empty
// standard input and two temporary files as output and error, each read back whole before it is
// closed.
Output RunWithJobs(const std::string& folder, const std::string& jobs) {
  ParsedCommandLine parsed = ParseCommandLine({"-l", "5-15", "--source", "-j", jobs, folder});
  // EXPECT rather than ASSERT, since gtest allows ASSERT only in functions that return nothing; a
  // bad parse is reported and the run goes on.
  EXPECT_EQ(parsed.error, "");
  std::istringstream in;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  MemorySettings settings;
  int status = RunCli(parsed.options, settings, {in, out, err});
  Output output{status, ReadAll(out), ReadAll(err)};
  std::fclose(out);
  std::fclose(err);
  return output;
}

// The one-thread run is the reference: with 2 and 8 threads, status, output and error text must
// match it byte for byte.
TEST(ParallelReading, OutputIsTheSameWithOneOrManyThreads) {
  const std::string folders[] = {QUILLOMAR_FIXTURES, testing::SharedCorpus().string()};
  // A missing corpus fails the test only when one is required; otherwise the loop skips it.
  if (!fs::is_directory(folders[1]) && testing::CorpusRequired())
    ADD_FAILURE() << folders[1] << " is not there (QUILLOMAR_REQUIRE_CORPUS is set)";
  for (const std::string& folder : folders) {
    if (!fs::is_directory(folder)) continue;
    Output one = RunWithJobs(folder, "1");
    // An empty reference would let every comparison below pass without showing anything.
    ASSERT_FALSE(one.out.empty()) << folder;
    for (const char* jobs : {"2", "8"}) {
      Output many = RunWithJobs(folder, jobs);
      EXPECT_EQ(many.status, one.status) << folder << " -j " << jobs;
      EXPECT_TRUE(many.out == one.out) << folder << " -j " << jobs;
      EXPECT_TRUE(many.err == one.err) << folder << " -j " << jobs;
    }
  }
}

// Four is taken as given; zero, a negative count, text and a count as large as 1000 are all
// refused.
TEST(CommandLine, JobsMustBeAPositiveCount) {
  EXPECT_EQ(ParseCommandLine({"-j", "4", "x"}).options.jobs, 4u);
  for (const char* bad : {"0", "-1", "many", "1000"})
    EXPECT_NE(ParseCommandLine({"-j", bad, "x"}).error, "") << bad;
}

}  // namespace
}  // namespace quillomar
