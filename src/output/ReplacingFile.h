// An output file that replaces its target only when complete: the text goes to a new
// temporary file in the target's folder, which is renamed over the target on Commit().
// Until then the target is untouched; an uncommitted temporary file is removed.
#pragma once

#include <fstream>
#include <functional>
#include <string>

namespace quillomar {

class ReplacingFile {
 public:
  // Creates the temporary file; throws quillomar::Failure naming the target when the
  // folder is missing, not writable, or the target is a folder.
  explicit ReplacingFile(const std::string& target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Runs `lines` on the file's stream; a failure of the stream becomes a
  // quillomar::Failure naming the target and the reason.
  void Write(const std::function<void(std::ostream&)>& lines);

  // Flushes, closes and renames over the target (keeping an existing target's
  // permissions); throws quillomar::Failure when any of that fails. With
  // `replace_existing` false a target that exists by now is left alone and the failure
  // carries EEXIST.
  void Commit(bool replace_existing = true);

 private:
  std::string target_;
  std::string temporary_;
  std::ofstream stream_;
  bool committed_ = false;
};

}  // namespace quillomar
