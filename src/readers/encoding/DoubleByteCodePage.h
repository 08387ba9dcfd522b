// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding of the double-byte Far East code pages (932, 936, 949, 950) from tables built
// with iconv: a lead byte's row of characters is converted the first time any document
// uses it, so text then costs a table look-up per character rather than iconv's
// conversion chain. The result is the same as converting with iconv and replacing each
// byte it refuses with U+FFFD (AppendConverted).
#pragma once

#include <iconv.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace quillomar {

// Converts `bytes` with `cd` and appends the UTF-8 to `out`; an invalid or truncated
// sequence becomes U+FFFD, one byte at a time.
void AppendConverted(std::string_view bytes, iconv_t cd, std::string& out);

class DoubleByteCodePage {
 public:
  // The shared tables of a code page by its iconv name, or null when iconv cannot open it.
  static const DoubleByteCodePage* For(const std::string& iconv_name);

  explicit DoubleByteCodePage(iconv_t cd);
  ~DoubleByteCodePage();
  DoubleByteCodePage(const DoubleByteCodePage&) = delete;
  DoubleByteCodePage& operator=(const DoubleByteCodePage&) = delete;

  // Appends `bytes` decoded as UTF-8 to `out`, exactly as AppendConverted would.
  void Append(std::string_view bytes, std::string& out) const;

 private:
  // What iconv made of one byte, or of a lead byte and the byte after it.
  struct Entry {
    enum Status : std::uint8_t { kCharacter, kIncomplete, kRefused } status = kRefused;
    std::uint8_t consumed = 0;  // bytes iconv took
    std::uint8_t length = 0;    // bytes of UTF-8 it gave (before refusing, if it refused)
    char utf8[5] = {};
  };
  using Row = std::array<Entry, 256>;

  Entry Convert(const char* bytes, std::size_t length) const;
  const Row& RowOf(unsigned char lead) const;
  void AppendWithIconv(std::string_view bytes, std::string& out) const;

  iconv_t cd_;
  mutable std::mutex mutex_;  // iconv_t is not shared between threads
  Row single_;                // each byte alone
  bool ascii_as_is_ = false;  // bytes below 0x80 are themselves
  mutable std::array<std::atomic<const Row*>, 256> rows_{};  // by lead byte, built on use
  mutable std::array<std::unique_ptr<Row>, 256> owned_rows_;
};

}  // namespace quillomar
