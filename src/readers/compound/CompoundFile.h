// SPDX-License-Identifier: GPL-3.0-or-later
// An OLE2 compound file opened from memory with libgsf: the names at its root and the
// bytes of its top-level streams, read with a size bound.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readers/compound/CompoundFileDirectory.h"

namespace quillomar {

class CompoundFile {
 public:
  // Opens the compound file held in `bytes` (which must outlive it); on failure returns
  // nothing and sets `failure`.
  static std::unique_ptr<CompoundFile> Open(std::string_view bytes, std::string& failure);
  ~CompoundFile();
  CompoundFile(const CompoundFile&) = delete;
  CompoundFile& operator=(const CompoundFile&) = delete;

  // The directory as measured before libgsf read it.
  const CompoundDirectoryShape& directory_shape() const { return shape_; }

  // Names of the streams and storages directly under the root.
  std::vector<std::string> RootNames() const;
  bool HasRootEntry(const char* name) const;
  // The root storage's class identifier (16 bytes as stored), if the file names one.
  std::optional<std::array<std::uint8_t, 16>> RootClassId() const;

  enum class StreamStatus { kRead, kMissing, kTooLarge, kDamaged };
  // Reads the top-level stream `name` into `out` when it is at most `max_bytes` long.
  StreamStatus ReadStream(const char* name, std::size_t max_bytes, std::string& out) const;

 private:
  struct Handles;
  CompoundFile(std::unique_ptr<Handles> handles, const CompoundDirectoryShape& shape);
  std::unique_ptr<Handles> handles_;
  CompoundDirectoryShape shape_;
};

}  // namespace quillomar
