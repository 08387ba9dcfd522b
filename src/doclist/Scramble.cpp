// SPDX-License-Identifier: GPL-3.0-or-later
#include "doclist/SampleDocuments.h"

namespace quillomar {
namespace {

unsigned char Byte(char c) {
  return static_cast<unsigned char>(c);
}

// Pairs each text byte with the key byte at its position, and the key restarts after its last
// byte. With a three-byte key, text bytes 0, 1, 2 and 3 take key bytes 0, 1, 2 and 0.
template <typename Shift>
std::string ShiftBytes(std::string_view text, std::string_view key, const YieldHook& yield,
                       Shift shift) {
  std::string result;
  result.reserve(text.size());
  std::size_t key_position = 0;
  for (char c : text) {
    if (yield) yield();
    int k = key.empty() ? 0 : Byte(key[key_position]);
    if (!key.empty() && ++key_position == key.size()) key_position = 0;
    result += static_cast<char>(shift(Byte(c), k));
  }
  return result;
}

}  // namespace

std::string ScrambleText(std::string_view text, std::string_view key, const YieldHook& yield) {
  // 255, not 256, comes off: codes 1..255 stay in 1..255 (0 never appears in a path).
  return ShiftBytes(text, key, yield, [](int c, int k) {
    // Worked example: c = 200 and k = 100 give v = 300, which is stored as 45. Unscrambling
    // computes 45 - 100 = -55, which is below 1, so 255 is added and 200 comes back.
    int v = c + k;
    return v > 255 ? v - 255 : v;
  });
}

std::string UnscrambleText(std::string_view text, std::string_view key, const YieldHook& yield) {
  return ShiftBytes(text, key, yield, [](int d, int k) {
    int v = d - k;
    // A difference below 1 wraps by adding 255, which inverts the scramble for bytes in 1..255.
    return v < 1 ? v + 255 : v;
  });
}

std::string ToStoredText(std::string_view bytes) {
  std::string text;
  // Each byte becomes at most two bytes, so this reserve covers the worst case.
  text.reserve(bytes.size() * 2);
  for (char c : bytes) {
    unsigned char b = Byte(c);
    // ASCII bytes stay single. A byte from 0x80 up becomes the two-byte UTF-8 form of that code
    // point: 0xE9 gives 0xC3 0xA9.
    if (b < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (b >> 6));
      text += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return text;
}

std::string FromStoredText(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char b = Byte(text[i]);
    if (b < 0x80) {
      bytes += text[i];
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < text.size() &&
               (Byte(text[i + 1]) & 0xC0) == 0x80) {
      // Only lead bytes 0xC2 and 0xC3 followed by a continuation byte are accepted, the only leads
      // ToStoredText writes. The lead's low two bits become the top two bits, so 0xC3 0xA9 gives
      // back 0xE9.
      bytes += static_cast<char>(((b & 0x03) << 6) | (Byte(text[++i]) & 0x3F));
    } else {
      return {};  // a character above 255: not a record this program wrote
    }
  }
  return bytes;
}

}  // namespace quillomar
