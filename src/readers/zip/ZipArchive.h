// SPDX-License-Identifier: GPL-3.0-or-later
// A zip archive read from memory with libzip, whose entries are inflated under hard caps:
// a part may not inflate beyond a size limit nor beyond a compression ratio typical of
// zip bombs, whatever sizes the archive's directory claims.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "readers/ReadLimits.h"

struct zip;

namespace quillomar {

struct ZipPart {
  std::string data;
  std::string failure;  // empty when the part was read

  bool ok() const { return failure.empty(); }
};

class ZipArchive {
 public:
  // Opens the archive held by `bytes`, which must outlive this object; see failure().
  explicit ZipArchive(std::string_view bytes);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  bool ok() const { return archive_ != nullptr; }
  const std::string& failure() const { return failure_; }

  // The entry's index, found regardless of case (package part names are case-insensitive).
  std::optional<std::uint64_t> Find(const std::string& name) const;
  ZipPart Read(std::uint64_t index, const ReadLimits& limits) const;
  ZipPart Read(const std::string& name, const ReadLimits& limits) const;

 private:
  zip* archive_ = nullptr;
  std::size_t archive_bytes_ = 0;
  std::string failure_;
  mutable bool names_indexed_ = false;  // names_ is built by the first Find
  mutable std::unordered_map<std::string, std::uint64_t> names_;  // case-folded name -> index
};

}  // namespace quillomar
