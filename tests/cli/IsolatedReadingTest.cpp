// SPDX-License-Identifier: GPL-3.0-or-later
// Documents read in reader processes: the same output as reading in the run's own
// process, and a reader that crashes, hangs, runs out of memory or tries to escape its
// sandbox costs only its own document.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "ReadAllOfFile.h"
#include "SharedCorpus.h"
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

// A reader is given the locale, never the rest of the run's environment.
TEST(IsolatedReading, TheReaderGetsTheLocaleAndNoOtherOfTheRunsEnvironment) {
  ::setenv("QUILLOMAR_TEST_SECRET", "token", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  const Outcome outcome =
      RunCliWith({"-l", "10", "-"}, QUILLOMAR_MISBEHAVING_READER, "MISBEHAVE-ENV");
  ::unsetenv("QUILLOMAR_TEST_SECRET");
  ::unsetenv("LC_ALL");
  EXPECT_EQ(outcome.out, "212-555-0101\n") << outcome.err;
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
  EXPECT_EQ(p.options.timeout_seconds, 30u);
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
  const std::string folders[] = {QUILLOMAR_FIXTURES, testing::SharedCorpus().string()};
  if (!fs::is_directory(folders[1]) && testing::CorpusRequired())
    ADD_FAILURE() << folders[1] << " is not there (QUILLOMAR_REQUIRE_CORPUS is set)";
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

// A reader that crashed is never asked again: the documents after it go to a new one at
// once, none waiting out the timeout, none reported as timed out.
TEST_F(MisbehavingReader, TheDocumentsAfterACrashAreReadAtOnce) {
  const std::string crashes = File("1.txt", "MISBEHAVE-SEGV");
  File("2.txt", "212-555-0101");
  File("3.txt", "212-555-0102");
  for (const char* jobs : {"1", "2"}) {
    const auto start = std::chrono::steady_clock::now();
    Outcome run = RunCliWith({"-l", "10", "-j", jobs, "--timeout", "3", root_.string()},
                             QUILLOMAR_MISBEHAVING_READER);
    ASSERT_EQ(run.err,
              "quillomar-cli: " + crashes + ": the reader stopped: crashed (segmentation fault)\n")
        << jobs;
    EXPECT_EQ(run.out, "212-555-0101\n212-555-0102\n") << jobs;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << jobs;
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

// An answer under the next request's id, or a second answer: the document is reported,
// and nothing the reader sent is taken for the next document's answer.
TEST_F(MisbehavingReader, AnAnswerOutOfTurnEndsTheReader) {
  File("2.txt", "212-555-0101");
  for (const char* misbehaviour : {"MISBEHAVE-FORGE-NEXT", "MISBEHAVE-TWICE"}) {
    const std::string forges = File("1.txt", misbehaviour);
    for (const char* jobs : {"1", "2"}) {
      Outcome run =
          RunCliWith({"-l", "10", "-j", jobs, root_.string()}, QUILLOMAR_MISBEHAVING_READER);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "212-555-0101\n") << misbehaviour << " -j " << jobs;
      EXPECT_EQ(run.err,
                "quillomar-cli: " + forges + ": the reader stopped: it answered out of turn\n")
          << misbehaviour << " -j " << jobs;
    }
  }
}

// An answer that claims a terabyte: refused from its header, whatever the memory limit,
// and the run reads on.
TEST_F(MisbehavingReader, AnAnswerLargerThanTheTextCanBeIsRefused) {
  const std::string claims = File("1.txt", "MISBEHAVE-CLAIM");
  File("2.txt", "212-555-0101");
  for (const char* jobs : {"1", "2"}) {
    Outcome run = RunCliWith({"-l", "10", "-j", jobs, "--max-memory", "1024G", root_.string()},
                             QUILLOMAR_MISBEHAVING_READER);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "212-555-0101\n") << jobs;
    EXPECT_EQ(run.err, "quillomar-cli: " + claims +
                           ": the reader stopped: its answer was over 1 MiB, more than the "
                           "document's text can be\n")
        << jobs;
  }
}

TEST_F(MisbehavingReader, TheSandboxRefusesFilesSocketsAndPrograms) {
  std::string escape = File("escape.txt", "MISBEHAVE-ESCAPE");
  Outcome run = RunCliWith({"-l", "10", escape}, QUILLOMAR_MISBEHAVING_READER);
  EXPECT_EQ(run.err, "quillomar-cli: " + escape + ": escaped: errno Operation not permitted\n");
}

// The state letter of a process (R, S, T, Z...), 0 once it is gone, and its parent.
std::pair<char, pid_t> StateOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return {0, 0};
  std::istringstream fields(stat.substr(name_end + 1));
  char state = 0;
  pid_t parent = 0;
  fields >> state >> parent;
  return {state, parent};
}

// Processor time a process has used, in clock ticks.
long TicksOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string field;
  long user = 0, system = 0;
  for (int i = 3; i < 14 && fields >> field; ++i) {
  }
  fields >> user >> system;
  return user + system;
}

bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class RunInOwnGroup : public MisbehavingReader {
 protected:
  // Runs the CLI with the misbehaving reader in a child process that leads a process
  // group of its own, so that a signal that gets through reaches only the run and its
  // readers. Standard output and error go to files under root_; the run's own
  // descriptor 2 is a pipe that OwnErrorText() reads.
  pid_t Start(const std::vector<std::string>& args) {
    int pipe[2];
    if (::pipe(pipe) != 0) return -1;
    const pid_t child = ::fork();
    if (child != 0) {
      ::close(pipe[1]);
      own_error_ = pipe[0];
      return group_ = run_ = child;
    }
    ::setpgid(0, 0);
    ::dup2(pipe[1], 2);
    ParsedCommandLine parsed = ParseCommandLine(args);
    parsed.options.reader_program = QUILLOMAR_MISBEHAVING_READER;
    std::istringstream in;
    std::FILE* out = std::fopen(Out().c_str(), "w");
    std::FILE* err = std::fopen(Err().c_str(), "w");
    MemorySettings settings;
    const int status = RunCli(parsed.options, settings, {in, out, err});
    std::fclose(out);
    std::fclose(err);
    ::_exit(status);
  }
  // The pid of the reader that has a MISBEHAVE-SPIN document (it stops itself then),
  // continued to spin on it; 0 when none of the run's readers stops within a minute.
  pid_t Spinning() {
    pid_t spinning = 0;
    Eventually([&] {
      for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const pid_t pid = std::atoi(entry.path().filename().c_str());
        if (pid > 0 && StateOf(pid) == std::pair<char, pid_t>('T', run_)) spinning = pid;
      }
      return spinning != 0;
    });
    if (spinning != 0) ::kill(spinning, SIGCONT);
    return spinning;
  }
  // What reached the run's own descriptor 2, once the run and its readers have ended.
  std::string OwnErrorText() {
    std::string text;
    char piece[256];
    pollfd ready{own_error_, POLLIN, 0};
    for (ssize_t got; ::poll(&ready, 1, 60'000) == 1 && (got = ::read(own_error_, piece, 256)) > 0;)
      text.append(piece, static_cast<std::size_t>(got));
    return text;
  }
  // Whatever a failed test left running in the group goes: the run and its readers.
  void TearDown() override {
    if (group_ > 0) ::kill(-group_, SIGKILL);
    if (run_ > 0) ::waitpid(run_, nullptr, 0);
    if (own_error_ >= 0) ::close(own_error_);
    MisbehavingReader::TearDown();
  }
  std::string Out() const { return (root_ / "out").string(); }
  std::string Err() const { return (root_ / "err").string(); }
  pid_t run_ = 0;  // until waited for
  pid_t group_ = 0;
  int own_error_ = -1;
};

// A reader that turns on the run: the run lives and reports the document.
TEST_F(RunInOwnGroup, TheRunIsOutOfReachOfItsReaders) {
  const std::string turns = File("1.txt", "MISBEHAVE-PARENT");
  const std::string next = File("2.txt", "212-555-0101");
  const pid_t run = Start({"-l", "10", "-j", "1", turns, next});
  ASSERT_GT(run, 0);
  int status = 0;
  pid_t waited = 0;
  ASSERT_TRUE(Eventually([&] { return (waited = ::waitpid(run, &status, WNOHANG | WUNTRACED)); }))
      << "the run did not end";
  ASSERT_FALSE(WIFSTOPPED(status)) << "the run was stopped";
  run_ = 0;
  ASSERT_TRUE(WIFEXITED(status)) << "the run ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(FileText(Out()), "212-555-0101\n");
  EXPECT_EQ(FileText(Err()),
            "quillomar-cli: " + turns + ": escaped: errno Operation not permitted\n");
}

// What a reader's libraries say reaches the user through the run, a line at a time that
// names the document, with no terminal escapes and no forged result lines; nothing the
// reader writes reaches a descriptor of the run's.
TEST_F(RunInOwnGroup, TheReaderSpeaksOnlyThroughTheRun) {
  const std::string warns = File("1.txt", "MISBEHAVE-WARN 212-555-0101");
  const pid_t run = Start({"-l", "10", warns});
  ASSERT_GT(run, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(run, &status, 0), run);
  run_ = 0;
  EXPECT_EQ(FileText(Out()), "212-555-0101\n");
  const std::string said = "quillomar-cli: " + warns + ": the reader said: ";
  std::string expected = said + "cleared ?[2J\n" + said + "212-555-0199\n" + said + "printed\n";
  for (int i = 0; i < 7; ++i) expected += said + "again\n";
  EXPECT_EQ(FileText(Err()), expected + said + "(and 23 more lines)\n");
  EXPECT_EQ(OwnErrorText(), "");
}

// A reader busy on a document goes with a run that is killed.
TEST_F(RunInOwnGroup, ReadersEndWithTheRun) {
  File("spins.txt", "MISBEHAVE-SPIN");
  const pid_t run = Start({"-l", "10", "--timeout", "600", root_.string()});
  ASSERT_GT(run, 0);
  const pid_t reader = Spinning();
  ASSERT_GT(reader, 0);
  ::kill(run, SIGKILL);
  ::waitpid(run, nullptr, 0);
  run_ = 0;
  // Gone, or a zombie left to an init that does not reap.
  EXPECT_TRUE(Eventually([&] {
    const char state = StateOf(reader).first;
    return state == 0 || state == 'Z';
  })) << "the reader still runs, state "
      << StateOf(reader).first;
}

// While the run cannot act (stopped here), its wall-time limit cannot end a spinning
// reader: the processor-time limit, a little above the timeout, does.
TEST_F(RunInOwnGroup, ProcessorTimeIsLimitedWhileTheRunCannotAct) {
  const std::string spins = File("1.txt", "MISBEHAVE-SPIN");
  File("2.txt", "212-555-0101");
  const pid_t run = Start({"-l", "10", "-j", "1", "--timeout", "2", root_.string()});
  ASSERT_GT(run, 0);
  const pid_t reader = Spinning();
  ASSERT_GT(reader, 0);
  ::kill(run, SIGSTOP);
  EXPECT_TRUE(Eventually([&] { return StateOf(reader).first == 'Z'; }))
      << "the reader still runs, state " << StateOf(reader).first;
  // Its limit: the time used before the document (its set-up), rounded up to 1 s, then
  // the timeout and 2 s.
  EXPECT_LT(TicksOf(reader), 6 * ::sysconf(_SC_CLK_TCK));
  ::kill(run, SIGCONT);
  int status = 0;
  ASSERT_EQ(::waitpid(run, &status, 0), run);
  run_ = 0;
  EXPECT_EQ(FileText(Out()), "212-555-0101\n");
  EXPECT_EQ(FileText(Err()).rfind("quillomar-cli: " + spins + ": the reader stopped: ", 0), 0u)
      << FileText(Err());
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
