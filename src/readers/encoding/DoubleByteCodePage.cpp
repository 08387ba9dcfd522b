// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/encoding/DoubleByteCodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "readers/encoding/TextEncoding.h"

namespace quillomar {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void Reset(iconv_t cd) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

void AppendConverted(std::string_view bytes, iconv_t cd, std::string& out) {
  Reset(cd);
  out.reserve(out.size() + bytes.size() * 2);
  char* in_ptr = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char buffer[4096];
  while (in_left > 0) {
    char* out_ptr = buffer;
    std::size_t out_left = sizeof buffer;
    std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    out.append(buffer, out_ptr - buffer);
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // An invalid or truncated sequence: replace one byte and go on. (glibc's CP949 can
      // fail with every byte consumed, so there may be none left to skip.)
      AppendUtf8(out, kReplacement);
      if (in_left > 0) {
        ++in_ptr;
        --in_left;
      }
      Reset(cd);
    }
  }
}

const DoubleByteCodePage* DoubleByteCodePage::For(const std::string& iconv_name) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<DoubleByteCodePage>> code_pages;
  std::lock_guard lock(mutex);
  auto [slot, added] = code_pages.try_emplace(iconv_name);
  if (added) {
    iconv_t cd = iconv_open("UTF-8", iconv_name.c_str());
    if (cd != reinterpret_cast<iconv_t>(-1))
      slot->second = std::make_unique<DoubleByteCodePage>(cd);
  }
  return slot->second.get();
}

DoubleByteCodePage::DoubleByteCodePage(iconv_t cd) : cd_(cd) {
  for (unsigned b = 0; b < 256; ++b) {
    char byte = static_cast<char>(b);
    single_[b] = Convert(&byte, 1);
  }
  ascii_as_is_ = true;
  for (unsigned b = 0; b < 0x80; ++b) {
    const Entry& entry = single_[b];
    if (entry.status != Entry::kCharacter || entry.length != 1 ||
        entry.utf8[0] != static_cast<char>(b))
      ascii_as_is_ = false;
  }
}

DoubleByteCodePage::~DoubleByteCodePage() {
  iconv_close(cd_);
}

DoubleByteCodePage::Entry DoubleByteCodePage::Convert(const char* bytes, std::size_t length) const {
  Reset(cd_);
  char* in_ptr = const_cast<char*>(bytes);
  std::size_t in_left = length;
  char buffer[16];
  char* out_ptr = buffer;
  std::size_t out_left = sizeof buffer;
  std::size_t rc = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
  const int error = errno;
  Reset(cd_);
  Entry entry;
  entry.consumed = static_cast<std::uint8_t>(length - in_left);
  const auto produced = static_cast<std::size_t>(out_ptr - buffer);
  if (produced > sizeof entry.utf8) {
    entry.status = Entry::kIncomplete;  // more than a table holds: left to iconv
    entry.consumed = 0;
    return entry;
  }
  entry.length = static_cast<std::uint8_t>(produced);
  for (std::size_t i = 0; i < produced; ++i) entry.utf8[i] = buffer[i];
  if (rc != static_cast<std::size_t>(-1))
    entry.status = Entry::kCharacter;
  else
    entry.status = error == EINVAL ? Entry::kIncomplete : Entry::kRefused;
  return entry;
}

const DoubleByteCodePage::Row& DoubleByteCodePage::RowOf(unsigned char lead) const {
  if (const Row* row = rows_[lead].load(std::memory_order_acquire)) return *row;
  std::lock_guard lock(mutex_);
  if (const Row* row = rows_[lead].load(std::memory_order_relaxed)) return *row;
  auto row = std::make_unique<Row>();
  char pair[2] = {static_cast<char>(lead), 0};
  for (unsigned trail = 0; trail < 256; ++trail) {
    pair[1] = static_cast<char>(trail);
    (*row)[trail] = Convert(pair, 2);
  }
  owned_rows_[lead] = std::move(row);
  rows_[lead].store(owned_rows_[lead].get(), std::memory_order_release);
  return *owned_rows_[lead];
}

void DoubleByteCodePage::AppendWithIconv(std::string_view bytes, std::string& out) const {
  std::lock_guard lock(mutex_);
  AppendConverted(bytes, cd_, out);
}

void DoubleByteCodePage::Append(std::string_view bytes, std::string& out) const {
  // Characters go through a buffer with room to spare: each is copied whole (all five
  // bytes of its entry) and the buffer goes to `out` only now and then.
  char buffer[8192];
  std::size_t used = 0;
  auto flush = [&] {
    out.append(buffer, used);
    used = 0;
  };
  const char* const begin = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    if (used > sizeof buffer - 64) flush();
    if (ascii_as_is_ && static_cast<unsigned char>(begin[i]) < 0x80) {
      // A run of ASCII, copied as it is, at most up to the buffer's end.
      std::size_t end = i + 1;
      const std::size_t limit = std::min(n, i + (sizeof buffer - 64 - used));
      while (end < limit && static_cast<unsigned char>(begin[end]) < 0x80) ++end;
      std::memcpy(buffer + used, begin + i, end - i);
      used += end - i;
      i = end;
      continue;
    }
    const auto byte = static_cast<unsigned char>(begin[i]);
    const Entry* entry = &single_[byte];
    if (entry->status == Entry::kIncomplete && i + 1 < n) {
      const Row* row = rows_[byte].load(std::memory_order_acquire);
      if (!row) row = &RowOf(byte);
      entry = &(*row)[static_cast<unsigned char>(begin[i + 1])];
    }
    if (entry->status == Entry::kCharacter) {
      std::memcpy(buffer + used, entry->utf8, sizeof entry->utf8);
      used += entry->length;
      i += entry->consumed;
      continue;
    }
    flush();
    if (entry->status == Entry::kIncomplete) {
      // A lead byte that ends the text, or a character longer than two bytes: iconv
      // reads on from here.
      AppendWithIconv(bytes.substr(i), out);
      return;
    }
    // Refused: what iconv gave before refusing, then U+FFFD, and the byte after what it
    // took is skipped.
    out.append(entry->utf8, entry->length);
    i += entry->consumed;
    AppendUtf8(out, kReplacement);
    if (i < n) ++i;
  }
  flush();
}

}  // namespace quillomar
