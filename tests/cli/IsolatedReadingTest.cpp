// SPDX-License-Identifier: GPL-3.0-or-later
// Documents read in reader processes: the same output as reading in the run's own
// process, and a reader that crashes, hangs, runs out of memory or tries to escape its
// sandbox costs only its own document.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "ReadAllOfFile.h"
#include "cli/CliRun.h"
#include "cli/CommandLine.h"
#include "platform/MemorySettings.h"

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

namespace quillomar {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

Outcome RunCliWith(std::vector<std::string> args, const std::string& reader_program,
                   const std::string& standard_input = "") {
  ParsedCommandLine parsed = ParseCommandLine(args);
  EXPECT_EQ(parsed.error, "");
  parsed.options.reader_program = reader_program;
  std::istringstream in(standard_input);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  MemorySettings settings;
  int status = RunCli(parsed.options, settings, {in, out, err});
  Outcome outcome{status, ReadAll(out), ReadAll(err)};
  std::fclose(out);
  std::fclose(err);
  return outcome;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The numbers of lines output, without the document after the TAB.
std::set<std::string> NumbersOf(const std::string& lines) {
  std::set<std::string> numbers;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) numbers.insert(line.substr(0, line.find('\t')));
  return numbers;
}

TEST(CommandLine, ReaderLimits) {
  ParsedCommandLine p = ParseCommandLine({"x"});
  EXPECT_EQ(p.options.max_memory, std::size_t{1} << 30);
  EXPECT_EQ(p.options.timeout_seconds, 60u);
  EXPECT_FALSE(p.options.in_process);
  p = ParseCommandLine({"--max-memory", "2G", "--timeout=5", "--in-process", "x"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.max_memory, std::size_t{2} << 30);
  EXPECT_EQ(p.options.timeout_seconds, 5u);
  EXPECT_TRUE(p.options.in_process);
  const std::pair<const char*, std::size_t> sizes[] = {{"512M", std::size_t{512} << 20},
                                                       {"768", std::size_t{768} << 20},
                                                       {"1GiB", std::size_t{1} << 30},
                                                       {"64MiB", std::size_t{64} << 20}};
  for (const auto& [text, bytes] : sizes) EXPECT_EQ(ParseMemorySize(text), bytes) << text;
  for (const char* bad : {"", "G", "1.5G", "10M", "0", "2T", "-1G", "5000G"})
    EXPECT_FALSE(ParseMemorySize(bad).has_value()) << bad;
  for (const char* bad : {"0", "-1", "abc", "86401"})
    EXPECT_NE(ParseCommandLine({"--timeout", bad, "x"}).error, "") << bad;
}

TEST(IsolatedReading, SameOutputAsReadingInProcess) {
  const std::string folders[] = {QUILLOMAR_FIXTURES, QUILLOMAR_SHARED_CORPUS};
  for (const std::string& folder : folders) {
    if (!fs::is_directory(folder)) continue;
    std::vector<std::string> args{"-l", "5-15", "--source", "-j", "1", folder};
    Outcome in_process = RunCliWith(args, "");
    ASSERT_FALSE(in_process.out.empty()) << folder;
    for (const char* jobs : {"1", "2"}) {
      args[4] = jobs;
      Outcome isolated = RunCliWith(args, QUILLOMAR_READER);
      EXPECT_EQ(isolated.status, in_process.status) << folder << " -j " << jobs;
      EXPECT_TRUE(isolated.out == in_process.out) << folder << " -j " << jobs;
      EXPECT_EQ(isolated.err, in_process.err) << folder << " -j " << jobs;
    }
    // Every part: the same in both, the same documents refused, and every number of
    // the main texts still found.
    std::vector<std::string> every_part{"-l", "5-15", "--source", "--stories", "all", folder};
    Outcome all_in_process = RunCliWith(every_part, "");
    Outcome all_isolated = RunCliWith(every_part, QUILLOMAR_READER);
    EXPECT_EQ(all_isolated.status, all_in_process.status) << folder;
    EXPECT_TRUE(all_isolated.out == all_in_process.out) << folder;
    EXPECT_EQ(all_isolated.err, all_in_process.err) << folder;
    EXPECT_EQ(all_in_process.err, in_process.err) << folder;
    const std::set<std::string> all_numbers = NumbersOf(all_in_process.out);
    for (const std::string& number : NumbersOf(in_process.out))
      EXPECT_TRUE(all_numbers.count(number)) << folder << ": " << number;
  }
}

class MisbehavingReader : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quillomar-isolated-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string File(const std::string& name, const std::string& text) {
    std::ofstream((root_ / name).string(), std::ios::binary) << text;
    return (root_ / name).string();
  }
  fs::path root_;
};

TEST_F(MisbehavingReader, ACrashCostsOnlyItsDocument) {
  File("1.txt", "212-555-0101");
  std::string aborts = File("2.txt", "MISBEHAVE-ABORT 212-555-0199");
  File("3.txt", "212-555-0102");
  std::string crashes = File("4.txt", "MISBEHAVE-SEGV");
  File("5.txt", "212-555-0103");
  for (const char* jobs : {"1", "2"}) {
    Outcome run =
        RunCliWith({"-l", "10", "-j", jobs, root_.string()}, QUILLOMAR_MISBEHAVING_READER);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "212-555-0101\n212-555-0102\n212-555-0103\n") << jobs;
    EXPECT_EQ(run.err, "quillomar-cli: " + aborts + ": the reader stopped: crashed (aborted)\n" +
                           "quillomar-cli: " + crashes +
                           ": the reader stopped: crashed (segmentation fault)\n")
        << jobs;
  }
}

TEST_F(MisbehavingReader, TimeAndMemoryAreBounded) {
  std::string hangs = File("1.txt", "MISBEHAVE-HANG");
  File("2.txt", "212-555-0101");
  Outcome run =
      RunCliWith({"-l", "10", "--timeout", "1", root_.string()}, QUILLOMAR_MISBEHAVING_READER);
  EXPECT_EQ(run.out, "212-555-0101\n");
  EXPECT_EQ(run.err, "quillomar-cli: " + hangs + ": the reader stopped: took longer than 1 s\n");
#ifndef UNDER_ADDRESS_SANITIZER  // the address-space limit is off under ASan
  fs::remove(hangs);
  std::string hoards = File("1.txt", "MISBEHAVE-MEMORY");
  run = RunCliWith({"-l", "10", "--max-memory", "256M", root_.string()},
                   QUILLOMAR_MISBEHAVING_READER);
  EXPECT_EQ(run.out, "212-555-0101\n");
  EXPECT_EQ(run.err,
            "quillomar-cli: " + hoards + ": the reader stopped: out of memory (over 256 MiB)\n");
  // The same when GLib's allocator runs out, as it does inside libgsf.
  File("1.txt", "MISBEHAVE-GLIB-MEMORY");
  run = RunCliWith({"-l", "10", "--max-memory", "256M", root_.string()},
                   QUILLOMAR_MISBEHAVING_READER);
  EXPECT_EQ(run.out, "212-555-0101\n");
  EXPECT_EQ(run.err,
            "quillomar-cli: " + hoards + ": the reader stopped: out of memory (over 256 MiB)\n");
#endif
}

TEST_F(MisbehavingReader, TheSandboxRefusesFilesSocketsAndPrograms) {
  std::string escape = File("escape.txt", "MISBEHAVE-ESCAPE");
  Outcome run = RunCliWith({"-l", "10", escape}, QUILLOMAR_MISBEHAVING_READER);
  EXPECT_EQ(run.err, "quillomar-cli: " + escape + ": escaped: errno Operation not permitted\n");
}

// A reader that turns on the run: the run is a child process in a process group of its
// own, so a signal that gets through stops or kills only it (and its readers), and shows.
TEST_F(MisbehavingReader, TheRunIsOutOfReachOfItsReaders) {
  const std::string turns = File("1.txt", "MISBEHAVE-PARENT");
  File("2.txt", "212-555-0101");
  const std::string out = (root_ / "out").string();
  const std::string err = (root_ / "err").string();
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setpgid(0, 0);
    ParsedCommandLine parsed =
        ParseCommandLine({"-l", "10", "-j", "1", turns, (root_ / "2.txt").string()});
    parsed.options.reader_program = QUILLOMAR_MISBEHAVING_READER;
    std::istringstream in;
    std::FILE* out_file = std::fopen(out.c_str(), "w");
    std::FILE* err_file = std::fopen(err.c_str(), "w");
    MemorySettings settings;
    const int status = RunCli(parsed.options, settings, {in, out_file, err_file});
    std::fclose(out_file);
    std::fclose(err_file);
    ::_exit(status);
  }
  int status = 0;
  pid_t waited = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((waited = ::waitpid(child, &status, WNOHANG | WUNTRACED)) == 0 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (waited != child || WIFSTOPPED(status)) {
    ::kill(-child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    FAIL() << (waited == child ? "the run was stopped" : "the run did not end");
  }
  ASSERT_TRUE(WIFEXITED(status)) << "the run ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(FileText(out), "212-555-0101\n");
  EXPECT_EQ(FileText(err),
            "quillomar-cli: " + turns + ": escaped: errno Operation not permitted\n");
}

TEST_F(MisbehavingReader, TheStoriesChoiceReachesTheReader) {
  const std::string file = File("parts.txt", "MISBEHAVE-PARTS");
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "212-555-0101\n"},
      {{"--stories", "main"}, "212-555-0101\n"},
      {{"--stories=all"}, "212-555-0102\n"},
  };
  for (const auto& [stories, expected] : cases) {
    for (const std::string& document : {file, std::string("-")}) {
      std::vector<std::string> args{"-l", "10"};
      args.insert(args.end(), stories.begin(), stories.end());
      args.push_back(document);
      Outcome run = RunCliWith(args, QUILLOMAR_MISBEHAVING_READER, "MISBEHAVE-PARTS");
      EXPECT_EQ(run.out, expected) << document << " " << (stories.empty() ? "" : stories.back());
      EXPECT_EQ(run.err, "");
    }
  }
}

TEST_F(MisbehavingReader, AMissingReaderProgramIsNamed) {
  std::string doc = File("doc.txt", "212-555-0101");
  Outcome run = RunCliWith({"-l", "10", doc}, (root_ / "no-reader").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(": the reader could not be started: "), std::string::npos) << run.err;
}

}  // namespace
}  // namespace quillomar
