// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker/LibraryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace quillomar {
namespace {

// A file opened ahead of time, with the path by which trapped calls find it.
struct ServedFile {
  std::string path;
  int fd;
};

// Filled before the filter, sorted by path; only read afterwards (in the handler, which
// must not allocate).
std::vector<ServedFile>& ServedFiles() {
  static std::vector<ServedFile> files;
  return files;
}

// The walk goes at most four folders below the starting one and serves at most 1024 files.
constexpr int kMostDepth = 4;
constexpr std::size_t kMostFiles = 1024;

void OpenFilesUnder(const std::string& folder, int depth) {
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return;
  while (const dirent* entry = ::readdir(directory)) {
    // Entries starting with '.' are skipped, "." and ".." among them. Once the cap is reached, the
    // loop still reads the folder but adds nothing.
    if (entry->d_name[0] == '.' || ServedFiles().size() >= kMostFiles) continue;
    const std::string path = folder + "/" + entry->d_name;
    unsigned char type = entry->d_type;
    // When d_type is DT_UNKNOWN or a link, stat (which follows links) settles whether it is a
    // folder or a regular file; anything else is skipped.
    if (struct stat status{};
        (type == DT_UNKNOWN || type == DT_LNK) && ::stat(path.c_str(), &status) == 0)
      type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    if (type == DT_DIR && depth < kMostDepth) OpenFilesUnder(path, depth + 1);
    if (type != DT_REG) continue;
    // Files are opened now, with O_CLOEXEC so the descriptors do not pass to a program started
    // later, because once the filter is in place an open is answered only from this table.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ServedFiles().push_back({path, fd});
  }
  ::closedir(directory);
}

const ServedFile* FindServed(const char* path) {
  const std::vector<ServedFile>& files = ServedFiles();
  // This is a binary search over the path-sorted table; strcmp gives the same byte order as
  // std::string's operator< used in the sorts.
  auto found = std::lower_bound(files.begin(), files.end(), path,
                                [](const ServedFile& file, const char* name) {
                                  return std::strcmp(file.path.c_str(), name) < 0;
                                });
  return found != files.end() && std::strcmp(found->path.c_str(), path) == 0 ? &*found : nullptr;
}

// A system call the filter lets through; -errno on failure, as the kernel answers.
long Allowed(long call, long a0, long a1 = 0, long a2 = 0) {
  // ::syscall reports failure as -1 with errno set; -errno is the form the trapped call's return
  // register takes.
  const long result = ::syscall(call, a0, a1, a2);
  return result < 0 ? -errno : result;
}

// Reading a served file: a descriptor of its own number, at the file's start. Copies of
// one file share their position, which is harmless: a library reads a file through
// once and closes it.
long OpenServed(const char* path, long flags) {
  // Any flag that writes, creates, truncates, appends or asks for a folder is refused, so only
  // plain reads are served.
  constexpr long kNotReading = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND | O_DIRECTORY;
  if (path == nullptr || (flags & kNotReading) != 0) return -EACCES;
  const ServedFile* file = FindServed(path);
  if (file == nullptr) return -EACCES;
  // The dup gives the library its own descriptor to close while the served one stays open. The
  // seek rewinds the shared position, so a second open of a file already read to its end starts
  // again at 0.
  const long copy = Allowed(SYS_dup, file->fd);
  if (copy >= 0) Allowed(SYS_lseek, copy, 0, SEEK_SET);
  return copy;
}

// The status of a descriptor (fstat asks newfstatat with an empty path), or of a served
// file by its name; never of another path.
long StatusOf(long fd, const char* path, long buffer, long flags) {
  if (path == nullptr) return -EACCES;
  // An empty path with AT_EMPTY_PATH asks about fd itself, which is answered by fstat on that
  // descriptor.
  if (path[0] == '\0' && (flags & AT_EMPTY_PATH) != 0) return Allowed(SYS_fstat, fd, buffer);
  const ServedFile* file = FindServed(path);
  return file != nullptr ? Allowed(SYS_fstat, file->fd, buffer) : -EACCES;
}

long Answer(long call, const long* args) {
  // Path arguments arrive as raw register values and are read as C strings.
  const auto path = [&](int index) { return reinterpret_cast<const char*>(args[index]); };
  switch (call) {
    case SYS_openat:
      // openat's path is its second argument and its flags the third. The directory descriptor is
      // not used, so a path is matched against the table exactly as given.
      return OpenServed(path(1), args[2]);
#ifdef SYS_open
    case SYS_open:
      return OpenServed(path(0), args[1]);
#endif
    case SYS_newfstatat:
      return StatusOf(args[0], path(1), args[2], args[3]);
    default:
      return -EACCES;
  }
}

#if defined(__x86_64__) || defined(__aarch64__)
void AnswerTrappedCall(int, siginfo_t* info, void* context) {
  // errno is saved and restored because the handler's own calls may change it, and the interrupted
  // code must find it as it was.
  const int saved_errno = errno;
  auto* machine = &static_cast<ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
  const long args[] = {machine->gregs[REG_RDI], machine->gregs[REG_RSI], machine->gregs[REG_RDX],
                       machine->gregs[REG_R10]};
  // On x86-64 the arguments sit in RDI, RSI, RDX and R10, and the value written to RAX is what the
  // trapped call returns once the handler ends.
  machine->gregs[REG_RAX] = Answer(info->si_syscall, args);
#else
  const long args[] = {static_cast<long>(machine->regs[0]), static_cast<long>(machine->regs[1]),
                       static_cast<long>(machine->regs[2]), static_cast<long>(machine->regs[3])};
  // On AArch64 the arguments are in x0 to x3, and the result goes back in x0.
  machine->regs[0] = static_cast<unsigned long long>(Answer(info->si_syscall, args));
#endif
  errno = saved_errno;
}
#endif

}  // namespace

void ServeLibraryFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // The table is sorted again after each add so that FindServed's binary search holds; a file that
  // fails to open is left out.
  if (fd >= 0) ServedFiles().push_back({path, fd});
  std::sort(ServedFiles().begin(), ServedFiles().end(),
            [](const ServedFile& a, const ServedFile& b) { return a.path < b.path; });
}

void ServeLibraryFilesUnder(const std::string& folder) {
  OpenFilesUnder(folder, 0);
  std::sort(ServedFiles().begin(), ServedFiles().end(),
            [](const ServedFile& a, const ServedFile& b) { return a.path < b.path; });
}

void CloseAllButLibraryFiles() {
  std::vector<unsigned> kept;
  // Every descriptor from 3 up is closed except the served ones. With kept {5, 9}, this closes 3
  // to 4, then 6 to 8, then 10 and above.
  for (const ServedFile& file : ServedFiles()) kept.push_back(static_cast<unsigned>(file.fd));
  std::sort(kept.begin(), kept.end());
  unsigned first = 3;
  for (unsigned fd : kept) {
    if (fd > first) ::close_range(first, fd - 1, 0);
    first = std::max(first, fd + 1);
  }
  ::close_range(first, ~0U, 0);
}

bool CanAnswerTrappedCalls() {
#if defined(__x86_64__) || defined(__aarch64__)
  return true;
#else
  return false;
#endif
}

bool HandleTrappedCalls() {
#if defined(__x86_64__) || defined(__aarch64__)
  // SA_SIGINFO selects the three-argument handler, which receives the call number in siginfo_t and
  // the registers in the context.
  struct sigaction action {};
  action.sa_sigaction = AnswerTrappedCall;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  return ::sigaction(SIGSYS, &action, nullptr) == 0;
#else
  return false;
#endif
}

}  // namespace quillomar
