// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/ReaderSandbox.h"

#include <glib.h>
#include <seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "worker/LibraryFiles.h"
#include "worker/ReaderService.h"
#include "worker/WorkerProtocol.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUILLOMAR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLOMAR_ADDRESS_SANITIZER 1
#endif
#endif

namespace quillomar {
namespace {

void OutOfMemory() {
  ::_exit(kOutOfMemoryExit);
}

// GLib (under libgsf) ends the process through g_error when an allocation fails; that is
// running out of memory too, not a crash.
void GlibFatalMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (message != nullptr && std::strstr(message, "failed to allocate") != nullptr) OutOfMemory();
  g_log_default_handler(domain, level, message, nullptr);
}

void NoteLogMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if ((level & (G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG)) != 0 || message == nullptr) return;
  NoteForTheRun(domain != nullptr ? std::string(domain) + ": " + message : std::string(message));
}

GLogWriterOutput NoteStructuredMessage(GLogLevelFlags level, const GLogField* fields, gsize count,
                                       gpointer) {
  const gchar* domain = nullptr;
  const gchar* message = nullptr;
  for (gsize i = 0; i < count; ++i) {
    if (fields[i].length >= 0) continue;  // a text field ends in NUL
    if (std::strcmp(fields[i].key, "MESSAGE") == 0)
      message = static_cast<const gchar*>(fields[i].value);
    if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
      domain = static_cast<const gchar*>(fields[i].value);
  }
  NoteLogMessage(domain, level, message, nullptr);
  return G_LOG_WRITER_HANDLED;
}

void NotePrintedText(const gchar* text) {
  if (text != nullptr) NoteForTheRun(text);
}

}  // namespace

void SendLibraryMessagesToTheRun() {
  g_log_set_writer_func(NoteStructuredMessage, nullptr, nullptr);
  g_log_set_default_handler(NoteLogMessage, nullptr);
  g_set_printerr_handler(NotePrintedText);
  g_set_print_handler(NotePrintedText);
}

bool EndWithTheRun(int run_socket) {
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) return false;
  // The run may have ended before the line above: the reader then has another parent.
  // The peer of the socket is the process that made it, the run.
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(run_socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid > 0)
    return ::getppid() == peer.pid;
  return ::getppid() != 1;
}

void LimitReaderMemory(std::size_t max_bytes) {
  std::set_new_handler(OutOfMemory);
  g_log_set_handler("GLib", static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL),
                    GlibFatalMessage, nullptr);
#ifndef QUILLOMAR_ADDRESS_SANITIZER
  rlimit limit{max_bytes, max_bytes};
  ::setrlimit(RLIMIT_AS, &limit);
#else
  (void)max_bytes;
#endif
}

bool EnterSandbox() {
  CloseAllButLibraryFiles();
  // Anything not listed fails with EPERM rather than killing the reader, so a library
  // that probes for something optional carries on.
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
  if (filter == nullptr) return false;
  // clang-format off
  const int allowed[] = {
      SCMP_SYS(read), SCMP_SYS(write), SCMP_SYS(readv), SCMP_SYS(writev),
      SCMP_SYS(recvfrom), SCMP_SYS(sendto), SCMP_SYS(poll), SCMP_SYS(ppoll),
      SCMP_SYS(lseek), SCMP_SYS(close), SCMP_SYS(fstat), SCMP_SYS(dup),
      SCMP_SYS(brk), SCMP_SYS(mmap), SCMP_SYS(munmap), SCMP_SYS(mremap),
      SCMP_SYS(mprotect), SCMP_SYS(madvise), SCMP_SYS(futex),
      SCMP_SYS(rt_sigreturn), SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigaction),
      SCMP_SYS(sigaltstack), SCMP_SYS(exit), SCMP_SYS(exit_group),
      SCMP_SYS(getpid), SCMP_SYS(gettid),
      SCMP_SYS(clock_gettime), SCMP_SYS(gettimeofday), SCMP_SYS(nanosleep),
      SCMP_SYS(clock_nanosleep), SCMP_SYS(sched_yield), SCMP_SYS(getrandom),
  };
  // clang-format on

  bool ok = true;
  for (int call : allowed) ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
  // Calls on paths are answered by the reader itself (LibraryFiles): the library files
  // opened before now, the status of a descriptor, and nothing else.
  if (CanAnswerTrappedCalls()) {
    ok = ok && HandleTrappedCalls();
    for (int call : {SCMP_SYS(openat), SCMP_SYS(open), SCMP_SYS(newfstatat)})
      ok = ok && seccomp_rule_add(filter, SCMP_ACT_TRAP, call, 0) == 0;
  } else {
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(newfstatat), 0) == 0;
  }
  // Signals and limits only on the reader itself (abort and raise signal their own
  // thread; getrlimit and setrlimit name pid 0): never the run, nor its process group
  // (kill with 0 or a negative pid), nor another process. The comparisons take all 64
  // bits of the argument, so high bits cannot smuggle in another pid.
  const auto self = static_cast<scmp_datum_t>(::getpid());
  ok = ok &&
       seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(kill), 1, SCMP_A0(SCMP_CMP_EQ, self)) == 0;
  ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1,
                              SCMP_A0(SCMP_CMP_EQ, self)) == 0;
  for (scmp_datum_t pid : {scmp_datum_t{0}, self})
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), 1,
                                SCMP_A0(SCMP_CMP_EQ, pid)) == 0;
#ifdef QUILLOMAR_ADDRESS_SANITIZER
  // The undefined-behaviour sanitizer makes sure a vtable is readable before it checks an
  // object's type, by writing the vtable into a pipe; the sanitizer builds (tests only)
  // let it.
  for (int call : {SCMP_SYS(pipe), SCMP_SYS(pipe2)})
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
#endif
  ok = ok && seccomp_load(filter) == 0;
  seccomp_release(filter);
  return ok;
}

}  // namespace quillomar

// LeakSanitizer's check at exit needs threads and ptrace, which the sandbox forbids: a
// reader process built with the sanitizers leaves leak checks to the in-process tests.
extern "C" int __lsan_is_turned_off() {
  return 1;
}
