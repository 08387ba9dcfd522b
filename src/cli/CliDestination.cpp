// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliDestination.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "base/ErrorReport.h"
#include "output/FileDescriptorBuffer.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

std::string WriteFailure(int error) {
  return std::string("could not write the results: ") + std::strerror(error != 0 ? error : EIO);
}

}  // namespace

std::string CliDestination::Open(const CliOptions& options) {
  name_ = options.output_file;
  replace_ = options.force;
  if (name_.empty()) return {};
  std::error_code error;
  if (!options.force && fs::exists(fs::symlink_status(name_, error)))
    return name_ + " already exists; use --force to replace it";
  // With --force, "-o a.txt a.txt" (the output's name forgotten) would replace a document
  // with its own numbers: the run is refused and the document left as it is.
  FileIdentity target;
  if (IdentifyFile(name_, target)) {
    for (const std::string& path : options.paths) {
      FileIdentity document;
      if (path != kStandardInput && IdentifyFile(path, document) && document == target)
        return name_ + " is also a document of the run (" + path +
               "); it would be replaced by the results";
    }
  }
  try {
    file_ = std::make_unique<ReplacingFile>(name_);
  } catch (const Failure& failure) {
    return failure.what();
  }
  if (IdentifyFile(name_, target)) target_identity_ = target;
  return {};
}

void CliDestination::Write(const std::function<void(std::ostream&)>& text, std::FILE* out) {
  if (!error_.empty()) return;  // reported once, at the end
  if (file_) {
    try {
      file_->Write(text);
    } catch (const Failure& failure) {
      error_ = failure.what();
    }
    return;
  }
  // Straight to the stream's descriptor, a buffer at a time: the text of a large run is
  // never held whole.
  if (std::fflush(out) != 0) {
    error_ = WriteFailure(errno);
    return;
  }
  FileDescriptorBuffer buffer(::fileno(out));
  std::ostream stream(&buffer);
  text(stream);
  stream.flush();
  if (buffer.error() != 0) error_ = WriteFailure(buffer.error());
}

void CliDestination::WriteByName(const std::function<void(const std::string& path)>& write) {
  if (!error_.empty() || !file_) return;
  try {
    file_->WriteByName(write);
  } catch (const Failure& failure) {
    error_ = failure.what();
  }
}

std::string CliDestination::Finish(std::FILE* out) {
  if (!error_.empty()) return error_;
  if (file_) {
    try {
      file_->Commit(replace_);
    } catch (const Failure& failure) {
      return failure.what();
    }
    return {};
  }
  errno = 0;
  if (std::fflush(out) != 0 || std::ferror(out)) return WriteFailure(errno);
  return {};
}

bool CliDestination::IsOwnFile(const std::string& path) const {
  if (!file_) return false;
  FileIdentity identity;
  if (!IdentifyFile(path, identity)) return false;
  return identity == file_->TemporaryIdentity() || identity == target_identity_;
}

}  // namespace quillomar
