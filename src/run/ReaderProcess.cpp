// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/ReaderProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/PrintableLine.h"
#include "readers/ReadLimits.h"
#include "run/TookTooLong.h"
#include "worker/WorkerProtocol.h"

extern char** environ;

namespace quillomar {
namespace {

constexpr std::string_view kStopped = "the reader stopped: ";

std::string SignalText(int signal_number) {
  std::string text = ::strsignal(signal_number);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

std::vector<std::string> NoteLines(std::string_view notes) {
  constexpr std::size_t kMostLines = 10, kMostLineBytes = 300;
  std::vector<std::string> lines;
  std::size_t more = 0;
  while (!notes.empty()) {
    const std::size_t end = std::min(notes.find('\n'), notes.size());
    const std::string_view line = notes.substr(0, end);
    notes.remove_prefix(std::min(end + 1, notes.size()));
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    if (lines.size() < kMostLines)
      lines.push_back(PrintableLine(line, kMostLineBytes));
    else
      ++more;
  }
  if (more > 0) lines.push_back("(and " + std::to_string(more) + " more lines)");
  return lines;
}

std::size_t ReaderProcess::LargestAnswer(std::size_t document_bytes) const {
  // The document's text budget, or three times its bytes (a code page's character takes
  // up to three bytes in UTF-8) for a plain text over it; never more than the reader's
  // address space.
  return std::min(limits_.max_memory,
                  std::max(TextBudgetFor(document_bytes), 3 * document_bytes + 1024));
}

std::string MemoryText(std::size_t bytes) {
  constexpr std::size_t kGiB = std::size_t{1} << 30;
  if (bytes % kGiB == 0) return std::to_string(bytes / kGiB) + " GiB";
  return std::to_string(bytes >> 20) + " MiB";
}

namespace {

// What a reader is given of the run's environment: the locale, the time zone, Tesseract's
// data folder and the
// sanitizers' settings. No secret of the user's (tokens, paths, proxies) reaches a
// process that may run a document's code. The pointers point into `environ`.
std::vector<char*> ReaderEnvironment() {
  std::vector<char*> kept;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    const std::string_view name = variable.substr(0, variable.find('='));
    if (name == "LANG" || name.starts_with("LC_") || name == "TZ" || name == "TESSDATA_PREFIX" ||
        name.starts_with("ASAN_") || name.starts_with("LSAN_") || name.starts_with("UBSAN_"))
      kept.push_back(*entry);
  }
  // Tesseract shares a page among OpenMP threads, which the reader's filter forbids it to
  // start (libgomp then ends the process); libgomp reads its limit only from the
  // environment, when it is loaded. One reader runs per core anyway.
  static char one_thread[] = "OMP_THREAD_LIMIT=1";
  kept.push_back(one_thread);
  kept.push_back(nullptr);
  return kept;
}

}  // namespace

std::unique_ptr<ReaderProcess> ReaderProcess::Start(const std::string& program,
                                                    const ReaderLimits& limits,
                                                    std::string& reason) {
  int sockets[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    reason = std::string("the reader could not be started: ") + std::strerror(errno);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input is the socket; standard output and error go nowhere, and no other
  // descriptor of the run's is left open: nothing the reader writes can reach the user's
  // terminal or files. What it has to say comes with its answers.
  posix_spawn_file_actions_adddup2(&actions, sockets[1], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  const std::string memory = std::to_string(limits.max_memory);
  char* argv[] = {
      const_cast<char*>(program.c_str()), const_cast<char*>(memory.c_str()),
      limits.ocr_languages.empty() ? nullptr : const_cast<char*>(limits.ocr_languages.c_str()),
      nullptr};
  pid_t pid = 0;
  std::vector<char*> environment = ReaderEnvironment();
  int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(sockets[1]);
  if (error != 0) {
    ::close(sockets[0]);
    reason = "the reader could not be started: " + program + ": " + std::strerror(error);
    return nullptr;
  }
  std::unique_ptr<ReaderProcess> reader(new ReaderProcess(pid, sockets[0], limits));
  const auto document = static_cast<rlim_t>(reader->DocumentCpuSeconds());
  const rlimit cpu{document, document * kDocumentsOfCpu};
  ::prlimit(pid, RLIMIT_CPU, &cpu, nullptr);
  return reader;
}

ReaderProcess::~ReaderProcess() {
  // Killed, not asked: a reader that no longer reads its socket would never end.
  if (fd_ >= 0) Stop(true);
}

long ReaderProcess::DocumentCpuSeconds() const {
  return static_cast<long>(limits_.timeout.count()) + 2;
}

long ReaderProcess::CpuSecondsUsed() const {
  clockid_t clock;
  timespec used{};
  if (::clock_getcpuclockid(pid_, &clock) != 0 || ::clock_gettime(clock, &used) != 0) return 0;
  return static_cast<long>(used.tv_sec) + (used.tv_nsec > 0 ? 1 : 0);
}

bool ReaderProcess::SpokeOutOfTurn() const {
  char byte = 0;
  return ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

bool ReaderProcess::worn() const {
  return CpuSecondsUsed() + DocumentCpuSeconds() > DocumentCpuSeconds() * kDocumentsOfCpu;
}

ReadResult ReaderProcess::Read(std::string_view bytes, DocumentParts parts,
                               const ReadWatch& watch) {
  // The soft limit moves on by one document's time, never beyond the hard limit.
  rlimit cpu{};
  if (::prlimit(pid_, RLIMIT_CPU, nullptr, &cpu) == 0) {
    cpu.rlim_cur = std::min<rlim_t>(static_cast<rlim_t>(CpuSecondsUsed() + DocumentCpuSeconds()),
                                    cpu.rlim_max);
    ::prlimit(pid_, RLIMIT_CPU, &cpu, nullptr);
  }
  const auto deadline = std::chrono::steady_clock::now() + limits_.timeout;
  const std::uint64_t id = ++last_request_;
  Transfer result = WriteFrame(fd_, DocumentFrameKind(parts), id, bytes, deadline);
  Frame answer;
  std::string notes;
  const std::size_t most = LargestAnswer(bytes.size());
  try {
    if (result == Transfer::kDone) result = AwaitAnswer(id, most, deadline, watch, answer, notes);
  } catch (const std::bad_alloc&) {
    std::string().swap(answer.payload);
    usable_ = false;
    Stop(true);
    return ReadResult::Failure("not enough memory left for the document's text");
  }
  const bool is_answer = answer.kind == FrameKind::kText || answer.kind == FrameKind::kFailure;
  if (result == Transfer::kDone && is_answer && answer.id == id && !SpokeOutOfTurn()) {
    ReadResult read = answer.kind == FrameKind::kText
                          ? ReadResult::Text(std::move(answer.payload))
                          : ReadResult::Failure(std::move(answer.payload));
    read.notes = NoteLines(notes);
    return read;
  }
  usable_ = false;
  if (result == Transfer::kDone) {
    // Another request's answer, a second answer, or no answer at all: whatever it says,
    // the reader no longer answers what it is asked.
    Stop(true);
    return ReadResult::Failure(std::string(kStopped) +
                               (is_answer ? "it answered out of turn" : "its answer was garbled"));
  }
  if (result == Transfer::kTooLarge) {
    Stop(true);
    return ReadResult::Failure(std::string(kStopped) + "its answer was over " + MemoryText(most) +
                               ", more than the document's text can be");
  }
  if (result == Transfer::kStopped) {
    Stop(true);
    return ReadResult::Failure("stopped before it was read");
  }
  if (result == Transfer::kTimedOut) {
    Stop(true);
    return ReadResult::Failure(std::string(kStopped) + TookTooLong(limits_.timeout));
  }
  // Closed or broken: the reader is ended and its exit says why.
  return ReadResult::Failure(Stop(result != Transfer::kClosed));
}

Transfer ReaderProcess::AwaitAnswer(std::uint64_t id, std::size_t most,
                                    std::chrono::steady_clock::time_point deadline,
                                    const ReadWatch& watch, Frame& answer, std::string& notes) {
  const auto sent = std::chrono::steady_clock::now();
  bool noted = false;
  while (true) {
    const Transfer result = ReadFrame(fd_, answer, most, deadline, watch.stop);
    if (result != Transfer::kDone || answer.id != id) return result;
    // What the reader said while reading comes once, before its answer.
    if (answer.kind == FrameKind::kNotes && !noted) {
      notes = std::move(answer.payload);
      noted = true;
      continue;
    }
    if (answer.kind != FrameKind::kPages) return result;
    const std::optional<PageCount> count = ParsePageCount(answer.payload);
    if (!count) return result;  // garbled
    if (watch.pages)
      watch.pages({count->page, count->pages,
                   std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - sent)});
  }
}

std::string ReaderProcess::Stop(bool kill) {
  if (kill) ::kill(pid_, SIGKILL);
  ::close(fd_);
  fd_ = -1;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  std::string reason(kStopped);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemoryExit)
    return reason + "out of memory (over " + MemoryText(limits_.max_memory) + ")";
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoSandboxExit)
    return reason + "the system refused its sandbox (a seccomp filter), so it reads nothing";
  if (WIFSIGNALED(status)) return reason + "crashed (" + SignalText(WTERMSIG(status)) + ")";
  if (WIFEXITED(status))
    return reason + "exited with status " + std::to_string(WEXITSTATUS(status));
  return reason + "ended";
}

}  // namespace quillomar
