// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/compound/CompoundFile.h"

#include <gsf/gsf.h>

#include <mutex>
#include <string>

namespace quillomar {
namespace {

constexpr std::size_t kMaxDirectoryEntries = 16384;
constexpr std::size_t kMaxDirectoryDepth = 2048;

void IgnoreLogMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// libgsf wants one initialisation per process; its complaints about damaged files go
// nowhere, since the reader reports its own one-line reason.
void InitialiseGsfOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    gsf_init();
    g_log_set_handler("libgsf:msole", G_LOG_LEVEL_MASK, IgnoreLogMessage, nullptr);
  });
}

}  // namespace

struct CompoundFile::Handles {
  GsfInput* memory = nullptr;
  GsfInfile* root = nullptr;
  ~Handles() {
    if (root) g_object_unref(root);
    if (memory) g_object_unref(memory);
  }
};

CompoundFile::CompoundFile(std::unique_ptr<Handles> handles, const CompoundDirectoryShape& shape)
    : handles_(std::move(handles)), shape_(shape) {}
CompoundFile::~CompoundFile() = default;

std::unique_ptr<CompoundFile> CompoundFile::Open(std::string_view bytes, std::string& failure) {
  // libgsf reads the directory recursively (one stack frame per link) and inserts each
  // entry into its storage's sorted list (quadratic): a hostile directory could exhaust
  // the stack or take minutes. Word's own directories are shallow, balanced trees of a
  // few hundred entries; some writers chain siblings in a list, still far below these.
  CompoundDirectoryShape shape = MeasureCompoundDirectory(bytes);
  if (shape.depth > kMaxDirectoryDepth) {
    failure = "damaged OLE2 compound file: directory nested too deeply";
    return nullptr;
  }
  if (shape.entries > kMaxDirectoryEntries) {
    failure = "damaged OLE2 compound file: directory of over " +
              std::to_string(kMaxDirectoryEntries) + " entries";
    return nullptr;
  }
  InitialiseGsfOnce();
  auto handles = std::make_unique<Handles>();
  handles->memory = gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                         static_cast<gsf_off_t>(bytes.size()), FALSE);
  if (!handles->memory) {
    failure = "damaged OLE2 compound file";
    return nullptr;
  }
  GError* error = nullptr;
  handles->root = gsf_infile_msole_new(handles->memory, &error);
  if (!handles->root) {
    if (error) g_error_free(error);
    failure = "damaged OLE2 compound file";
    return nullptr;
  }
  return std::unique_ptr<CompoundFile>(new CompoundFile(std::move(handles), shape));
}

std::vector<std::string> CompoundFile::RootNames() const {
  std::vector<std::string> names;
  int count = gsf_infile_num_children(handles_->root);
  for (int i = 0; i < count; ++i)
    if (const char* name = gsf_infile_name_by_index(handles_->root, i)) names.emplace_back(name);
  return names;
}

bool CompoundFile::HasRootEntry(const char* name) const {
  GsfInput* child = gsf_infile_child_by_name(handles_->root, name);
  if (!child) return false;
  g_object_unref(child);
  return true;
}

std::optional<std::array<std::uint8_t, 16>> CompoundFile::RootClassId() const {
  std::array<std::uint8_t, 16> id{};
  if (!gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(handles_->root), id.data()))
    return std::nullopt;
  return id;
}

CompoundFile::StreamStatus CompoundFile::ReadStream(const char* name, std::size_t max_bytes,
                                                    std::string& out) const {
  GsfInput* child = gsf_infile_child_by_name(handles_->root, name);
  if (!child) return StreamStatus::kMissing;
  StreamStatus status = StreamStatus::kRead;
  gsf_off_t size = gsf_input_size(child);
  if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
    status = StreamStatus::kMissing;  // a storage, not a stream
  } else if (size < 0 || static_cast<std::uint64_t>(size) > max_bytes) {
    status = StreamStatus::kTooLarge;
  } else {
    out.resize(static_cast<std::size_t>(size));
    if (size > 0 && !gsf_input_read(child, static_cast<std::size_t>(size),
                                    reinterpret_cast<guint8*>(out.data())))
      status = StreamStatus::kDamaged;
  }
  g_object_unref(child);
  return status;
}

}  // namespace quillomar
