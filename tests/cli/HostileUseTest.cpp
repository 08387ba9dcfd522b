// SPDX-License-Identifier: GPL-3.0-or-later
// quillomar-cli against hostile command lines and names: what --force may replace, links,
// full disks, interrupted runs, closed standard descriptors, its own output inside a
// walked folder, standard input named twice, and names that would forge or break output
// lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ReadAllOfFile.h"
#include "cli/CliRun.h"
#include "cli/CommandLine.h"
#include "platform/MemorySettings.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

// One run's exit status and what it wrote to standard output and standard error.
struct Outcome {
  int status;
  std::string out, err;
};

class HostileUse : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quillomar-hostile-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Unlike the other CLI fixture, no parent folders are made here: a name in a subfolder needs
  // that folder first.
  std::string File(const std::string& name, const std::string& text) {
    std::ofstream((root_ / name).string(), std::ios::binary) << text;
    return (root_ / name).string();
  }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }

  // Runs the parsed `args`; standard output goes to `out` when given.
  Outcome Execute(const std::vector<std::string>& args, const std::string& stdin_text = "",
                  std::FILE* out = nullptr) {
    ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    std::istringstream in(stdin_text);
    // A caller's `out` (here /dev/full) is written to but neither read back nor closed. Otherwise
    // a temporary file takes standard output and is read and closed here.
    std::FILE* own_out = out ? nullptr : std::tmpfile();
    std::FILE* err = std::tmpfile();
    MemorySettings settings;
    int status = RunCli(parsed.options, settings, {in, out ? out : own_out, err});
    Outcome run{status, own_out ? ReadAll(own_out) : "", ReadAll(err)};
    if (own_out) std::fclose(own_out);
    std::fclose(err);
    return run;
  }

  std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path root_;
};

TEST_F(HostileUse, ForceReplacesOnlyARegularFile) {
  std::string doc = File("doc.txt", "212-555-0147");
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_directory(Path("folder"));
  int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socket_path = Path("socket");
  // sun_path has a fixed size, so a temporary path too long for it leaves the socket case out
  // rather than cutting the path short.
  bool have_socket = socket_path.size() < sizeof address.sun_path;
  if (have_socket) {
    std::strcpy(address.sun_path, socket_path.c_str());
    // bind creates the socket file at socket_path.
    have_socket = ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  std::vector<std::string> refused{Path("fifo"), Path("folder"), "/dev/null"};
  if (have_socket) refused.push_back(socket_path);
  // A link to a device is followed and refused like the device itself.
  fs::create_symlink("/dev/null", Path("null-link"));
  refused.push_back(Path("null-link"));
  for (const std::string& target : refused) {
    struct stat before {};
    // stat follows links, so for null-link it records /dev/null itself.
    ASSERT_EQ(::stat(target.c_str(), &before), 0) << target;
    for (const char* format : {"lines", "csv"}) {
      // Both formats must refuse even with --force, with status 2 and the target named in the
      // error.
      Outcome run = Execute({"-l", "10", "-f", format, "--force", "-o", target, doc});
      EXPECT_EQ(run.status, 2) << target;
      EXPECT_NE(run.err.find(target), std::string::npos) << run.err;
    }
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0) << target;
    // The same mode and inode show that the target was neither replaced by a new file nor changed.
    EXPECT_EQ(before.st_mode, after.st_mode) << target;
    EXPECT_EQ(before.st_ino, after.st_ino) << target;
  }
  ::close(sock);
  // Nothing was left behind beside the refused targets.
  for (const auto& entry : fs::directory_iterator(root_))
    EXPECT_EQ(entry.path().extension(), entry.path().filename() == "doc.txt" ? ".txt" : "")
        << entry.path();
}

TEST_F(HostileUse, ALinkIsFollowedAndItsTargetReplaced) {
  std::string doc = File("doc.txt", "212-555-0147");
  fs::create_directory(Path("real"));
  std::string real = File("real/out.txt", "old");
  fs::create_symlink("real/out.txt", Path("link.txt"));
  // Without --force, the link counts as an existing output.
  Outcome run = Execute({"-l", "10", "-o", Path("link.txt"), doc});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadFile(real), "old");

  run = Execute({"-l", "10", "--force", "-o", Path("link.txt"), doc});
  EXPECT_EQ(run.status, 0) << run.err;
  // With --force the results go to the link's target while the link stays a link. real/ holds only
  // out.txt, so no temporary file was left beside it.
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_EQ(ReadFile(real), "212-555-0147\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("real")), fs::directory_iterator()), 1);

  // A dangling link counts as an existing name; with --force its target is created.
  fs::create_symlink("real/new.txt", Path("dangling.txt"));
  EXPECT_EQ(Execute({"-l", "10", "-o", Path("dangling.txt"), doc}).status, 2);
  EXPECT_EQ(Execute({"-l", "10", "--force", "-o", Path("dangling.txt"), doc}).status, 0);
  // The new file is made at the dangling link's target, which is resolved from the link's folder.
  EXPECT_EQ(ReadFile(Path("real/new.txt")), "212-555-0147\n");
}

TEST_F(HostileUse, AFullDiskHasTheSameReasonInEveryFormat) {
  // Every write to /dev/full fails with ENOSPC.
  std::FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full";
  std::string doc = File("doc.txt", "212-555-0147 212-555-0148");
  for (const char* format : {"lines", "text", "csv"}) {
    // `full` is standard output, so no run can write its results; each format must report the same
    // single line with status 1.
    Outcome run = Execute({"-l", "10", "-f", format, "--source", doc}, "", full);
    EXPECT_EQ(run.status, 1) << format;
    EXPECT_EQ(run.err, std::string("quillomar-cli: could not write the results: ") +
                           std::strerror(ENOSPC) + "\n")
        << format;
    std::clearerr(full);
  }
  std::fclose(full);
}

TEST_F(HostileUse, TheOutputAndItsTemporaryFileAreNeverRead) {
  File("a.txt", "212-555-0101");
  std::string out = File("out.txt", "999-555-0199");
  // out.txt lies inside the walked folder and holds a number of its own. The results hold only
  // a.txt's number, so neither the old output nor the temporary file beside it was read.
  Outcome run = Execute({"-l", "10", "--force", "-o", out, root_.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(out), "212-555-0101\n");
}

// "--force -o a.txt a.txt" (the output's name forgotten) would replace a document with
// its own numbers: under any of the document's names, the run is refused before it
// starts and the document is left as it was, with nothing beside it.
TEST_F(HostileUse, TheOutputMayNotReplaceADocumentOfTheRun) {
  const std::string doc = File("doc.txt", "212-555-0101");
  File("other.txt", "212-555-0102");
  fs::create_symlink("doc.txt", Path("link.txt"));
  fs::create_hard_link(doc, Path("hard.txt"));
  // Four names for one file: its path, a symbolic link, a hard link, and a path with "/./" in it.
  const std::string names[] = {doc, Path("link.txt"), Path("hard.txt"),
                               root_.string() + "/./doc.txt"};
  for (const std::string& output : names) {
    for (const char* format : {"lines", "csv"}) {
      Outcome run =
          Execute({"-l", "10", "-f", format, "--force", "-o", output, Path("other.txt"), doc});
      EXPECT_EQ(run.status, 2) << output;
      // The message repeats the output as given and names the document as it was given on the
      // command line. Nothing reaches standard output, so the refusal comes before any reading.
      EXPECT_EQ(run.err, "quillomar-cli: " + output + " is also a document of the run (" + doc +
                             "); it would be replaced by the results\n");
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(ReadFile(doc), "212-555-0101") << output;
  }
  // Only doc.txt, other.txt, link.txt and hard.txt remain: no output and no temporary file were
  // made.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 4);
}

TEST_F(HostileUse, StandardInputNamedTwiceIsReadOnce) {
  // With one, two or four jobs, each of the two numbers from standard input comes out once, with
  // "-" as its document.
  for (const char* jobs : {"1", "2", "4"}) {
    Outcome run =
        Execute({"-l", "10", "-j", jobs, "--source", "-", "-"}, "212-555-0101 and 212-555-0102");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "212-555-0101\t-\n212-555-0102\t-\n") << jobs;
  }
}

TEST_F(HostileUse, NamesCannotForgeOrBreakLines) {
  std::string forged = File("a\n9998887777,forged.txt", "212-555-0101");
  std::string odd = File("tab\there \\ \"q\",c\r.txt", "212-555-0102");
  Outcome run = Execute({"-l", "10", "--source", forged, odd});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string root = root_.string();
  // In lines, the path is escaped (newline as \n, tab as \t, CR as \r, a backslash doubled), so
  // each result stays on one line and "9998887777,forged.txt" cannot start a row of its own.
  EXPECT_EQ(run.out, "212-555-0101\t" + root + "/a\\n9998887777,forged.txt\n" + "212-555-0102\t" +
                         root + "/tab\\there \\\\ \"q\",c\\r.txt\n");

  run = Execute({"-l", "10", "-f", "csv", "--source", forged, odd});
  // In csv, the whole path is quoted with inner quotes doubled, while the newline and CR stay raw
  // inside the quotes.
  EXPECT_EQ(run.out, "Results,Document,\r\n212-555-0101,\"" + root +
                         "/a\n9998887777,forged.txt\"\r\n212-555-0102,\"" + root +
                         "/tab\there \\ \"\"q\"\",c\r.txt\"\r\n");
}

TEST_F(HostileUse, AWalkReadsEveryNameAndReportsWhatItCannotRead) {
  // A folder named with '?', DEL and the byte 0xFF holds a file whose name starts with 0xFE.
  fs::create_directories(Path("odd?\x7f \xff"));
  std::string odd = File("odd?\x7f \xff/\xfe name.txt", "212-555-0101");
  ASSERT_EQ(::mkfifo(Path("pipe.txt").c_str(), 0600), 0);
  Outcome run = Execute({"-l", "10", "--source", root_.string()});
  // The fifo pipe.txt passes the default "*" extension but is reported as not a regular file,
  // which makes the status 1, while the odd names are still read.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "212-555-0101\t" + odd + "\n");
  EXPECT_EQ(run.err, "quillomar-cli: " + Path("pipe.txt") + ": not a regular file\n");
}

// The built program, interrupted while it waits for standard input: its temporary
// output file goes with it.
TEST_F(HostileUse, AnInterruptedRunLeavesNoTemporaryFile) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    std::string out = Path("out.txt");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reads the pipe as standard input, and the parent keeps the write end open, so the
    // program waits there. _exit(127) runs only if execl fails.
    if (child == 0) {
      ::dup2(input[0], 0);
      ::close(input[1]);
      ::execl(QUILLOMAR_CLI, QUILLOMAR_CLI, "-l", "10", "-o", out.c_str(), "-", nullptr);
      ::_exit(127);
    }
    ::close(input[0]);
    // The temporary file is made before standard input is read.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Spins until root_, which starts empty, holds any entry (the program's temporary file), with
    // a 60-second limit.
    bool made = false;
    while (!made && std::chrono::steady_clock::now() < deadline) {
      made = std::distance(fs::directory_iterator(root_), fs::directory_iterator()) > 0;
      if (!made) std::this_thread::yield();
    }
    EXPECT_TRUE(made);
    ::kill(child, signal_number);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(input[1]);
    // The program must die of that very signal rather than exit.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << signal_number;
    // After the signal, root_ must be empty again: no temporary file and no out.txt.
    for (const auto& entry : fs::directory_iterator(root_))
      ADD_FAILURE() << "left behind: " << entry.path() << " after signal " << signal_number;
  }
}

// The built program started with one standard descriptor closed behaves as with it on
// /dev/null: a file it opens never takes the closed number, so error lines never land
// in the results file, and "-" never reads the socket of the run's own reader.
TEST_F(HostileUse, AClosedStandardDescriptorIsNeverReused) {
  std::string good = File("good.txt", "212-555-0101");
  const std::string missing = Path("missing.txt");
  const std::string results = Path("results.txt");
  struct Case {
    int closed;
    std::vector<std::string> args;
    int status;
    std::string results, out, err;
  };
  const std::string missing_line = "quillomar-cli: " + missing + ": No such file or directory\n";
  // Closed stderr: the results reach the -o file and the missing document only sets status 1.
  // Closed stdout: the results reach the -o file and the error line reaches err. Closed stdin: "-"
  // reads as an empty file, so good.txt's number goes to out and the error names "-".
  const Case cases[] = {
      {2, {"-l", "10", "-o", results, good, missing}, 1, "212-555-0101\n", "", ""},
      {1, {"-l", "10", "-o", results, missing, good}, 1, "212-555-0101\n", "", missing_line},
      {0,
       {"-l", "10", "-j", "1", good, "-"},
       1,
       "",
       "212-555-0101\n",
       "quillomar-cli: -: empty file\n"},
  };
  for (const Case& c : cases) {
    fs::remove(results);
    const std::string out = Path("out"), err = Path("err");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child puts /dev/null, out and err on descriptors 0 to 2, closes every descriptor from 3
    // up (including those open returned), then closes c.closed, so the program starts with exactly
    // that number free.
    if (child == 0) {
      ::dup2(::open("/dev/null", O_RDONLY), 0);
      ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
      ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
      ::close_range(3, ~0U, 0);
      ::close(c.closed);
      // argv[0] is the program's path; the c_str pointers stay valid up to execv because `c` is
      // still alive.
      std::vector<char*> argv{const_cast<char*>(QUILLOMAR_CLI)};
      for (const std::string& arg : c.args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(QUILLOMAR_CLI, argv.data());
      ::_exit(127);
    }
    int status = 0;
    pid_t waited = 0;
    // Polls every 10 ms for up to 60 seconds, so a run that never ends is killed and reported
    // instead of stalling the suite.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((waited = ::waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A waitpid error (-1) also counts as a run that did not end.
    if (waited != child) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << "descriptor " << c.closed << " closed: the run did not end";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status)
        << "descriptor " << c.closed << " closed: status " << status;
    // The file behind the closed descriptor is not checked, because the program never had that
    // stream.
    if (c.closed != 1) {
      EXPECT_EQ(ReadFile(out), c.out) << c.closed;
    }
    // Only the cases with -o expect a results file.
    if (!c.results.empty()) {
      EXPECT_EQ(ReadFile(results), c.results) << c.closed;
    }
    if (c.closed != 2) {
      EXPECT_EQ(ReadFile(err), c.err) << c.closed;
    }
  }
}

}  // namespace
}  // namespace quillomar
