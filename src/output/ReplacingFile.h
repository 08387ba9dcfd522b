// SPDX-License-Identifier: GPL-3.0-or-later
// An output file that replaces its target only when complete: the text goes to a new
// temporary file in the target's folder, which is renamed over the target on Commit().
// Until then the target is untouched; an uncommitted temporary file is removed (also
// when the program is ended by a signal, see TemporaryFiles.h).
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "output/FileDescriptorBuffer.h"

namespace quillomar {

// Which file a path stands for, whatever its spelling.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

class ReplacingFile {
 public:
  // Creates the temporary file; throws quillomar::Failure naming the target when the
  // folder is missing or not writable, or the target is not a regular file (a folder, a
  // FIFO, a device or a socket is never replaced). A symbolic link is followed: the file
  // it points to is replaced and the link stays.
  explicit ReplacingFile(const std::string& target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Runs `lines` on the file's stream; a failure of the stream becomes a
  // quillomar::Failure naming the target and the reason.
  void Write(const std::function<void(std::ostream&)>& lines);

  // For a library that writes a file by its name: closes the stream and runs `write` on
  // the temporary file's name; Commit() then puts what it wrote in place. Write() must
  // not be used afterwards.
  void WriteByName(const std::function<void(const std::string& path)>& write);

  // Flushes, closes and renames over the target (keeping an existing target's
  // permissions); throws quillomar::Failure when any of that fails. With
  // `replace_existing` false a target that exists by now is left alone and the failure
  // carries EEXIST.
  void Commit(bool replace_existing = true);

  // The temporary file, so a run that writes into a folder it reads can skip it.
  FileIdentity TemporaryIdentity() const { return temporary_identity_; }

 private:
  void CheckWritten(int error_hint = 0);
  // Flushes and closes the temporary file's descriptor, once.
  void CloseStream();

  std::string target_;
  std::string temporary_;
  FileIdentity temporary_identity_;
  int fd_ = -1;
  int cleanup_slot_ = -1;
  std::unique_ptr<FileDescriptorBuffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
  bool committed_ = false;
};

// The identity of the file `path` names (links followed); nothing when it cannot be
// examined.
bool IdentifyFile(const std::string& path, FileIdentity& identity);

}  // namespace quillomar
