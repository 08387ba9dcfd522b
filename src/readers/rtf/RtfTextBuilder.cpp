// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 text of the RTF reader (see RtfTextBuilder.h).
#include "readers/rtf/RtfTextBuilder.h"

#include "readers/encoding/TextEncoding.h"
#include "readers/rtf/RtfCharsets.h"

namespace quillomar {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Lead-byte ranges of the four multibyte code pages; for every other code page no byte starts a
// pair. In 932, 0x82 is a lead byte, while 0xA0 is not because it falls between 0x9F and 0xE0.
bool IsLeadByte(std::uint8_t byte, int code_page) {
  switch (code_page) {
    case 932:
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
      return byte >= 0x81 && byte <= 0xFE;
    default:
      return false;
  }
}

// Must name the same code pages as IsLeadByte. In these pages a byte that is not a lead byte is
// decoded alone through DecodeMultiByte, not through the single-byte tables.
bool IsMultiByteCodePage(int code_page) {
  return code_page == 932 || code_page == 936 || code_page == 949 || code_page == 950;
}

}  // namespace

// Every append closes the other kind before starting one, so at most one of the two is pending and
// this writes at most one U+FFFD.
void RtfTextBuilder::CloseUnfinished() {
  if (lead_byte_pending_) {
    lead_byte_pending_ = false;
    quillomar::AppendUtf8(text_, kReplacement);
  }
  if (high_surrogate_ != 0) {
    high_surrogate_ = 0;
    quillomar::AppendUtf8(text_, kReplacement);
  }
}

void RtfTextBuilder::AppendUtf8(std::string_view text) {
  // An unfinished lead byte or surrogate is written as U+FFFD ahead of the new text, so it keeps
  // its place in the output.
  if (lead_byte_pending_ || high_surrogate_ != 0) CloseUnfinished();
  text_.append(text);
}

void RtfTextBuilder::AppendCodePoint(char32_t code_point) {
  if (lead_byte_pending_ || high_surrogate_ != 0) CloseUnfinished();
  quillomar::AppendUtf8(text_, code_point);
}

void RtfTextBuilder::AppendCodePageByte(std::uint8_t byte, int code_page) {
  // With a lead byte pending, this byte is its trail whatever its value and whatever `code_page`
  // says now; the pair is decoded with the lead's code page. Lead 0x82 then 0xA0 gives 0x82A0.
  if (lead_byte_pending_) {
    lead_byte_pending_ = false;
    text_.append(
        DecodeMultiByte(static_cast<std::uint16_t>(lead_byte_ << 8 | byte), lead_code_page_));
    return;
  }
  // A code-page byte cannot complete a surrogate pair.
  if (high_surrogate_ != 0) CloseUnfinished();
  if (IsLeadByte(byte, code_page)) {
    lead_byte_pending_ = true;
    lead_byte_ = byte;
    lead_code_page_ = code_page;
  } else if (code_page == kSymbolCodePage) {
    quillomar::AppendUtf8(text_, byte);
  } else if (IsMultiByteCodePage(code_page)) {
    text_.append(DecodeMultiByte(byte, code_page));
  } else {
    quillomar::AppendUtf8(text_, SingleByte(byte, code_page));
  }
}

void RtfTextBuilder::AppendUtf16Unit(std::uint16_t unit) {
  // A low surrogate right after a high one joins it. 0xD83D then 0xDE00 gives 0x10000 + (0x3D <<
  // 10) + 0x200 = 0x1F600.
  if (high_surrogate_ != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
    char32_t joined = 0x10000 + ((char32_t{high_surrogate_} - 0xD800) << 10) + (unit - 0xDC00);
    high_surrogate_ = 0;
    quillomar::AppendUtf8(text_, joined);
    return;
  }
  // Any other unit ends a pending high surrogate, or a pending lead byte, as U+FFFD.
  if (lead_byte_pending_ || high_surrogate_ != 0) CloseUnfinished();
  // A high surrogate is held until the next unit decides whether it pairs.
  if (unit >= 0xD800 && unit <= 0xDBFF)
    high_surrogate_ = unit;
  else
    quillomar::AppendUtf8(text_, unit);  // a lone low surrogate becomes U+FFFD there
}

const std::string& RtfTextBuilder::DecodeMultiByte(std::uint16_t bytes, int code_page) {
  // The code page sits above the 16 bits of `bytes`, so the same pair under two code pages gets
  // two entries. 936 with 0xB0A1 gives (936 << 16) | 0xB0A1.
  std::uint64_t key =
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(code_page)) << 16 | bytes;
  auto [slot, inserted] = decoded_.try_emplace(key);
  if (inserted) {
    // A value above 0xFF is a lead and trail pair, decoded as two bytes; a pair always qualifies,
    // since every lead byte is at least 0x81. Otherwise only the low byte is decoded.
    const char pair[] = {static_cast<char>(bytes >> 8), static_cast<char>(bytes & 0xFF)};
    slot->second = bytes > 0xFF ? DecodeCodePage(std::string_view(pair, 2), code_page)
                                : DecodeCodePage(std::string_view(pair + 1, 1), code_page);
  }
  // Entries are never erased, and references into an unordered_map survive rehashing, so the
  // returned string stays valid.
  return slot->second;
}

char32_t RtfTextBuilder::SingleByte(std::uint8_t byte, int code_page) {
  // The table last used is kept by pointer, so a run of text in one code page skips the map
  // lookup.
  if (code_page != byte_table_code_page_) {
    // Clearing also frees the table `byte_table_` points to. The pointer is reassigned below
    // before it is read again.
    if (byte_tables_.size() >= 64) byte_tables_.clear();  // a damaged document's many pages
    auto [slot, inserted] = byte_tables_.try_emplace(code_page);
    if (inserted)
      for (int b = 0; b < 256; ++b)
        slot->second[b] = CodePageToUnicode(static_cast<unsigned char>(b), code_page);
    byte_table_ = &slot->second;
    byte_table_code_page_ = code_page;
  }
  // The table is indexed by a uint8_t, so every byte falls within the 256 entries.
  return (*byte_table_)[byte];
}

std::string RtfTextBuilder::Finish() {
  // A trailing lead byte or high surrogate still shows as U+FFFD.
  CloseUnfinished();
  return std::move(text_);
}

}  // namespace quillomar
