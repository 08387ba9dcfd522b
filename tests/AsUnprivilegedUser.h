// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test as a user that file permissions apply to. Root reads and writes
// past permissions, and the tests run as root in CI, so there the work runs in a forked
// child that has dropped to the unprivileged `nobody` for good (setresuid/setresgid);
// otherwise it runs in this process.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace quillomar::testing {

inline constexpr uid_t kNobody = 65534;

// What `work` returned, or a line beginning with "!" saying why it could not run.
inline std::string AsUnprivilegedUser(const std::function<std::string()>& work) {
  if (::geteuid() != 0) return work();
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "!pipe failed";
  pid_t child = ::fork();
  if (child < 0) return "!fork failed";
  if (child == 0) {
    ::close(pipe_ends[0]);
    std::string out;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0 || ::geteuid() == 0) {
      out = "!cannot drop to user nobody";
    } else {
      try {
        out = work();
      } catch (const std::exception& e) {
        out = std::string("!exception: ") + e.what();
      }
    }
    for (std::size_t at = 0; at < out.size();) {
      ssize_t written = ::write(pipe_ends[1], out.data() + at, out.size() - at);
      if (written <= 0) break;
      at += static_cast<std::size_t>(written);
    }
    ::_exit(0);  // no test teardown, no static destructors in the child
  }
  ::close(pipe_ends[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "!the child did not finish";
  return result;
}

}  // namespace quillomar::testing
