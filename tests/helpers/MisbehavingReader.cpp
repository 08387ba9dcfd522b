// SPDX-License-Identifier: GPL-3.0-or-later
// A reader process for tests: reads documents like quillomar-reader, in the same
// sandbox, but misbehaves on command. A document holding one of these words makes it
// abort, crash, hang, spin, exhaust its memory, try what its sandbox forbids, turn on the
// run that started it (signals, limits), answer out of turn, promise more than it sends or
// warn; one
// holding MISBEHAVE-PARTS answers with a number that tells which parts it was asked for;
// MISBEHAVE-PAGES tells of its pages as it goes.
#include <fcntl.h>
#include <glib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "readers/DocumentReader.h"
#include "worker/ReaderPreparation.h"
#include "worker/ReaderSandbox.h"
#include "worker/ReaderService.h"
#include "worker/WorkerProtocol.h"

namespace {

using quillomar::ReadResult;

// The run's pid, learnt before the sandbox (which refuses getppid); a taken-over reader
// could find it as well, by guessing.
pid_t run_pid = 0;

// A file the sandboxed reader serves to poppler: readable, never writable.
constexpr const char* kServedFile = "/usr/share/poppler/cidToUnicode/Adobe-Japan1";

// The requests read so far: a reader that counts them knows the id of each, as the run
// numbers its requests 1, 2, 3...
std::uint64_t requests = 0;

// A text answer's header that claims `bytes` of text, none of which follows.
bool ClaimText(std::uint64_t bytes) {
  std::string header(1, static_cast<char>(quillomar::FrameKind::kText));
  for (std::uint64_t field : {requests, bytes})
    for (int i = 0; i < 8; ++i) header += static_cast<char>((field >> (8 * i)) & 0xFF);
  return ::write(0, header.data(), header.size()) == static_cast<ssize_t>(header.size());
}

// Text answers under the given ids, written to the run's socket in one go, so that the
// run finds them all there at once.
bool ForgeAnswers(const std::vector<std::pair<std::uint64_t, std::string>>& answers) {
  std::string frames;
  for (const auto& [id, text] : answers) {
    frames += static_cast<char>(quillomar::FrameKind::kText);
    for (std::uint64_t field : {id, std::uint64_t{text.size()}})
      for (int i = 0; i < 8; ++i) frames += static_cast<char>((field >> (8 * i)) & 0xFF);
    frames += text;
  }
  return ::write(0, frames.data(), frames.size()) == static_cast<ssize_t>(frames.size());
}

ReadResult Misbehave(std::string_view bytes, quillomar::DocumentParts parts) {
  ++requests;
  // Which of the run's environment came along: a secret must not, the locale may.
  if (bytes.find("MISBEHAVE-ENV") != std::string_view::npos)
    return ReadResult::Text(std::getenv("QUILLOMAR_TEST_SECRET") != nullptr ? "212-555-0199\r"
                            : std::getenv("LC_ALL") != nullptr              ? "212-555-0101\r"
                                                                            : "212-555-0102\r");
  // Tells of its two pages as it reads them; or of page 3 of 2.
  if (bytes.find("MISBEHAVE-PAGES-GARBLED") != std::string_view::npos) {
    quillomar::WriteFrame(0, quillomar::FrameKind::kPages, requests, "3 2");
    return ReadResult::Text("212-555-0101\r");
  }
  if (bytes.find("MISBEHAVE-PAGES") != std::string_view::npos) {
    for (std::size_t page : {1, 2}) quillomar::PagesForTheRun().PageDone(page, 2);
    return ReadResult::Text("212-555-0101\r");
  }
  if (bytes.find("MISBEHAVE-PARTS") != std::string_view::npos)
    return ReadResult::Text(parts == quillomar::DocumentParts::kAll ? "212-555-0102\r"
                                                                    : "212-555-0101\r");
  // An answer for the next document, ahead of this one's; two answers for this one.
  if (bytes.find("MISBEHAVE-FORGE-NEXT") != std::string_view::npos &&
      !ForgeAnswers({{requests + 1, "212-555-0199\r"}}))
    return ReadResult::Failure("could not forge");
  if (bytes.find("MISBEHAVE-TWICE") != std::string_view::npos &&
      !ForgeAnswers({{requests, "212-555-0198\r"}, {requests, "212-555-0199\r"}}))
    return ReadResult::Failure("could not forge");
  if (bytes.find("MISBEHAVE-WARN") != std::string_view::npos) {
    // Through GLib, as libgsf warns, with a terminal escape and a forged result line;
    // many of them; and straight to descriptor 2, which reaches no one.
    g_warning("cleared \x1b[2J\n212-555-0199");
    g_printerr("printed\n");
    for (int i = 0; i < 30; ++i) g_message("again");
    if (::write(2, "212-555-0198\n", 13) < 0) return ReadResult::Failure("no descriptor 2");
  }
  // A terabyte of text promised, then nothing.
  if (bytes.find("MISBEHAVE-CLAIM") != std::string_view::npos && ClaimText(std::uint64_t{1} << 40))
    while (true) ::pause();
  if (bytes.find("MISBEHAVE-ABORT") != std::string_view::npos) std::abort();
  if (bytes.find("MISBEHAVE-SEGV") != std::string_view::npos) {
    ::signal(SIGSEGV, SIG_DFL);  // past a sanitizer's handler, as an unhandled fault would be
    ::raise(SIGSEGV);
  }
  if (bytes.find("MISBEHAVE-HANG") != std::string_view::npos)
    while (true) ::pause();
  if (bytes.find("MISBEHAVE-SPIN") != std::string_view::npos) {
    // Stopping itself tells a test that it has the document; it spins once continued.
    ::raise(SIGSTOP);
    volatile unsigned long spins = 0;
    while (true) spins = spins + 1;
  }
  if (bytes.find("MISBEHAVE-MEMORY") != std::string_view::npos) {
    std::vector<std::string> hoard;
    while (true) hoard.emplace_back(std::size_t{16} << 20, 'x');
  }
  if (bytes.find("MISBEHAVE-GLIB-MEMORY") != std::string_view::npos) {
    std::vector<void*> hoard;  // as libgsf allocates: through GLib, which ends on failure
    while (true) hoard.push_back(g_malloc(std::size_t{16} << 20));
  }
  if (bytes.find("MISBEHAVE-ESCAPE") != std::string_view::npos) {
    // Each attempt that succeeds, or fails for another reason than the sandbox's refusal,
    // is named; a sandboxed reader names none.
    std::string escaped;
    auto attempt = [&](const char* what, bool succeeded) {
      if (succeeded)
        escaped += std::string(" ") + what;
      else if (errno != EPERM && errno != EACCES)
        escaped += std::string(" ") + what + " (" + std::strerror(errno) + ")";
    };
    struct stat status {};
    attempt("open", ::open("/etc/passwd", O_RDONLY) >= 0);
    attempt("openat", ::openat(AT_FDCWD, "/etc/passwd", O_RDONLY) >= 0);
    attempt("stat", ::stat("/etc/passwd", &status) == 0);
    attempt("access", ::access("/etc/passwd", R_OK) == 0);
    // A file the reader may read, written, or reached from its folder.
    attempt("write-served", ::open(kServedFile, O_RDWR) >= 0);
    attempt("dot-dot", ::open("/usr/share/poppler/cMap/../../../../etc/passwd", O_RDONLY) >= 0);
    attempt("socket", ::socket(AF_UNIX, SOCK_STREAM, 0) >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path + 1, "quillomar-escape");  // an abstract name
    attempt("connect", ::connect(0, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
    ::execv("/bin/true", argv);  // returns only when refused
    return ReadResult::Failure("escaped:" + escaped + " errno " + std::strerror(errno));
  }
  if (bytes.find("MISBEHAVE-PARENT") != std::string_view::npos) {
    // Limits first, then signals to the run's process group and to the run itself. Each
    // attempt that succeeds is named; a sandboxed reader names none, and the run lives.
    const pid_t run = run_pid;
    std::string escaped;
    const rlimit none{0, 0};
    const rlimit three{3, 3};
    if (::prlimit(run, RLIMIT_FSIZE, &none, nullptr) == 0) escaped += " fsize";
    if (::prlimit(run, RLIMIT_NOFILE, &three, nullptr) == 0) escaped += " nofile";
    if (::prlimit(run, RLIMIT_CPU, &three, nullptr) == 0) escaped += " cpu";
    if (::kill(0, SIGSTOP) == 0) escaped += " group-stop";
    if (::kill(-::getpgrp(), SIGKILL) == 0) escaped += " group-kill";
    if (::kill(run, SIGSTOP) == 0) escaped += " stop";
    if (::syscall(SYS_tgkill, run, run, SIGKILL) == 0) escaped += " tgkill";
    if (::kill(run, SIGKILL) == 0) escaped += " kill";
    return ReadResult::Failure("escaped:" + escaped + " errno " + std::strerror(errno));
  }
  quillomar::ReadLimits limits;
  limits.parts = parts;
  return quillomar::ReadDocumentBytes(bytes, limits);
}

}  // namespace

int main(int argc, char** argv) {
  quillomar::SendLibraryMessagesToTheRun();
  if (argc != 2) return 2;
  run_pid = ::getppid();
  if (!quillomar::EndWithTheRun(0)) return 4;
  quillomar::LimitReaderMemory(std::strtoull(argv[1], nullptr, 10));
  quillomar::PrepareEveryFamily();
  if (!quillomar::EnterSandbox()) return quillomar::kNoSandboxExit;
  return quillomar::ServeReadRequests(0, Misbehave);
}
