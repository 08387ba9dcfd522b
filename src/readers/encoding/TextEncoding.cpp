// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/encoding/TextEncoding.h"

#include "readers/encoding/DoubleByteCodePage.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace quillomar {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

using ByteTable = std::array<char32_t, 256>;

// Maps a Windows code page number to its iconv name. 936 and 950 go by the names GBK and BIG5, and
// 1250 to 1258 become "CP" plus the number. Every other number, such as 1259 or 0, becomes
// "CP1252".
std::string IconvName(int code_page) {
  switch (code_page) {
    case 437:
      return "CP437";
    case 850:
      return "CP850";
    case 866:
      return "CP866";
    case 874:
      return "CP874";
    case 932:
      return "CP932";
    case 936:
      return "GBK";
    case 949:
      return "CP949";
    case 950:
      return "BIG5";
    case 10000:
      return "MACINTOSH";
    case 65001:
      return "UTF-8";
    default:
      if (code_page >= 1250 && code_page <= 1258) return "CP" + std::to_string(code_page);
      return "CP1252";
  }
}

bool IsDoubleByte(int code_page) {
  return code_page == 932 || code_page == 936 || code_page == 949 || code_page == 950;
}

// Differs from IsDoubleByte only by 65001. UTF-8 has no lead-byte tables and is converted by a
// plain iconv converter.
bool IsMultiByte(int code_page) {
  return code_page == 932 || code_page == 936 || code_page == 949 || code_page == 950 ||
         code_page == 65001;
}

// Gives one code point per byte value. A byte that iconv refuses stays U+FFFD. If iconv cannot
// open the name at all, each byte maps to itself, as in Latin-1.
ByteTable BuildTable(const std::string& name) {
  ByteTable table;
  table.fill(kReplacement);
  iconv_t cd = iconv_open("UTF-32LE", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (int b = 0; b < 256; ++b) table[b] = static_cast<char32_t>(b);  // Latin-1 as a last resort
    return table;
  }
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[8] = {};
    char* in_ptr = &in;
    char* out_ptr = reinterpret_cast<char*>(out);
    std::size_t in_left = 1, out_left = sizeof out;
    // Resets the shift state before each byte, so a byte that failed leaves nothing behind for the
    // next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Four of the eight output bytes left means exactly one UTF-32 code point was written. An
    // empty or longer result keeps U+FFFD.
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<std::size_t>(-1) &&
        out_left == 4)
      table[b] = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
  }
  iconv_close(cd);
  return table;
}

// Tables are cached by iconv name, so every code page that falls back to CP1252 shares one table.
// The map owns each table through a pointer, so the returned reference stays valid after later
// insertions.
const ByteTable& TableFor(int code_page) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<ByteTable>> tables;
  std::string name = IconvName(code_page);
  std::lock_guard lock(mutex);
  auto& slot = tables[name];
  if (!slot) slot = std::make_unique<ByteTable>(BuildTable(name));
  return *slot;
}

iconv_t OpenMultiByte(int code_page) {
  return iconv_open("UTF-8", IconvName(code_page).c_str());
}

bool IsOpen(iconv_t cd) {
  return cd != reinterpret_cast<iconv_t>(-1);
}

}  // namespace

// Surrogates and values above 0x10FFFF become U+FFFD. Example: 0x20AC gives E2 82 AC (0xE0|2,
// 0x80|2, 0x80|0x2C).
void AppendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0, n = bytes.size();
  while (i < n) {
    // Runs of ASCII, eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      // Any byte with its high bit set stops the fast path, and that word is then checked byte by
      // byte.
      if (word & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= n) break;
    unsigned char c = bytes[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else
      return false;
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      unsigned char cc = bytes[i + k];
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Indexed by sequence length, this rejects overlong forms. C0 80 decodes to 0, which is below
    // kMin[2] = 0x80, so it fails.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

std::size_t FindControlByte(std::string_view bytes, std::size_t from) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = from;
  const std::size_t n = bytes.size();
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    // Nonzero exactly when some byte of the word is below 0x20.
    if (((word - 0x20 * kOnes) & ~word & kHighBits) != 0) break;
  }
  // After a hit, the word is scanned again from its first byte, which gives the exact position.
  // This loop also covers a tail of fewer than eight bytes.
  for (; i < n; ++i)
    if (static_cast<unsigned char>(bytes[i]) < 0x20) return i;
  return n;
}

char32_t CodePageToUnicode(unsigned char byte, int code_page) {
  // For the multi-byte code pages a single byte has no meaning of its own, so the CP1252 table
  // answers for every byte, even one below 0x80.
  if (byte < 0x80 && !IsMultiByte(code_page)) return byte;
  return TableFor(IsMultiByte(code_page) ? 1252 : code_page)[byte];
}

std::string DecodeCodePage(std::string_view bytes, int code_page) {
  std::string out;
  CodePageDecoder(code_page).Append(bytes, out);
  return out;
}

CodePageDecoder::CodePageDecoder(int code_page) : code_page_(code_page) {
  if (IsDoubleByte(code_page)) {
    double_byte_ = DoubleByteCodePage::For(IconvName(code_page));
    return;
  }
  // Single-byte code pages need no state here: Append looks up their table on each call.
  if (!IsMultiByte(code_page)) return;
  iconv_t cd = OpenMultiByte(code_page);
  if (IsOpen(cd)) converter_ = cd;
}

CodePageDecoder::~CodePageDecoder() {
  if (converter_) iconv_close(static_cast<iconv_t>(converter_));
}

// A Far East code page whose tables could not be opened has no converter either, because the
// constructor returns before opening one. Its bytes are therefore copied unchanged.
void CodePageDecoder::Append(std::string_view bytes, std::string& out) {
  if (IsMultiByte(code_page_)) {
    if (double_byte_)
      double_byte_->Append(bytes, out);
    else if (converter_)
      AppendConverted(bytes, static_cast<iconv_t>(converter_), out);
    else
      out.append(bytes);  // no converter for the code page: the bytes as they are
    return;
  }
  const ByteTable& table = TableFor(code_page_);
  out.reserve(out.size() + bytes.size() + bytes.size() / 4);
  for (unsigned char c : bytes) {
    // Bytes below 0x80 bypass the table and are copied as they are.
    if (c < 0x80)
      out += static_cast<char>(c);
    else
      AppendUtf8(out, table[c]);
  }
}

// An odd final byte is dropped. Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
std::string DecodeUtf16(std::string_view bytes, bool big_endian) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t units = bytes.size() / 2;
  auto unit = [&](std::size_t k) -> char32_t {
    unsigned char a = bytes[2 * k], b = bytes[2 * k + 1];
    return big_endian ? (a << 8) | b : (b << 8) | a;
  };
  for (std::size_t k = 0; k < units; ++k) {
    char32_t u = unit(k);
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
      char32_t low = unit(k + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++k;
        continue;
      }
    }
    // A high surrogate whose next unit is not a low one also lands here. That next unit is then
    // decoded on its own in the following step.
    AppendUtf8(out, u);  // an unpaired surrogate becomes U+FFFD
  }
  return out;
}

// FF FE marks little-endian and FE FF big-endian. In both cases `bytes` is left unchanged and the
// decoded text is returned. Only a UTF-8 mark changes `bytes`, and then the result is empty.
std::optional<std::string> DecodeByByteOrderMark(std::string_view& bytes) {
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return std::nullopt;
}

}  // namespace quillomar
