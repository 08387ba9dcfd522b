// UTF-8 text of the RTF reader (see RtfTextBuilder.h).
#include "readers/RtfTextBuilder.h"

#include "readers/RtfCharsets.h"
#include "readers/TextEncoding.h"

namespace quillomar {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A byte opens a two-byte character only in code pages 932, 936, 949 and 950, using Shift-JIS lead
// ranges for 932 and 0x81 to 0xFE for the other three; any other code page gives false, so its
// bytes are decoded one at a time.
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

bool IsMultiByteCodePage(int code_page) {
  return code_page == 932 || code_page == 936 || code_page == 949 || code_page == 950;
}

}  // namespace

// At most one of the two halves is ever pending, because each append closes the other kind before
// it sets its own.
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
  // An unfinished character becomes U+FFFD ahead of the new text, so the output keeps its order
  // and stays valid UTF-8.
  if (lead_byte_pending_ || high_surrogate_ != 0) CloseUnfinished();
  text_.append(text);
}

void RtfTextBuilder::AppendCodePoint(char32_t code_point) {
  if (lead_byte_pending_ || high_surrogate_ != 0) CloseUnfinished();
  quillomar::AppendUtf8(text_, code_point);
}

void RtfTextBuilder::AppendCodePageByte(std::uint8_t byte, int code_page) {
  // The byte after a lead byte is always its trail byte, whatever its value, and the pair is
  // decoded with the lead's code page even if the caller now passes a different one.
  if (lead_byte_pending_) {
    lead_byte_pending_ = false;
    const char pair[] = {static_cast<char>(lead_byte_), static_cast<char>(byte)};
    text_.append(DecodeCodePage(std::string_view(pair, 2), lead_code_page_));
    return;
  }
  if (high_surrogate_ != 0) CloseUnfinished();
  if (IsLeadByte(byte, code_page)) {
    lead_byte_pending_ = true;
    lead_byte_ = byte;
    lead_code_page_ = code_page;
  } else if (code_page == kSymbolCodePage) {
    quillomar::AppendUtf8(text_, byte);
  } else if (IsMultiByteCodePage(code_page)) {
    const char single = static_cast<char>(byte);
    text_.append(DecodeCodePage(std::string_view(&single, 1), code_page));
  } else {
    quillomar::AppendUtf8(text_, CodePageToUnicode(byte, code_page));
  }
}

void RtfTextBuilder::AppendUtf16Unit(std::uint16_t unit) {
  // A high surrogate followed by a low one makes one code point: D83D then DE00 give 0x10000 +
  // (0x3D << 10) + 0x200 = 0x1F600.
  if (high_surrogate_ != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
    char32_t joined = 0x10000 + ((char32_t{high_surrogate_} - 0xD800) << 10) + (unit - 0xDC00);
    high_surrogate_ = 0;
    quillomar::AppendUtf8(text_, joined);
    return;
  }
  if (lead_byte_pending_ || high_surrogate_ != 0) CloseUnfinished();
  // A high surrogate waits for its low partner; if anything else is appended first,
  // CloseUnfinished writes U+FFFD in its place.
  if (unit >= 0xD800 && unit <= 0xDBFF)
    high_surrogate_ = unit;
  else
    quillomar::AppendUtf8(text_, unit);  // a lone low surrogate becomes U+FFFD there
}

// Any pending half becomes U+FFFD, and then the text is moved out of the builder.
std::string RtfTextBuilder::Finish() {
  CloseUnfinished();
  return std::move(text_);
}

}  // namespace quillomar
