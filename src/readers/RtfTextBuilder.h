// Collects the RTF reader's text as UTF-8: ASCII, code-page bytes (a multibyte code
// page's lead and trail bytes decoded together) and UTF-16 code units (surrogates joined).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillomar {

class RtfTextBuilder {
 public:
  void AppendUtf8(std::string_view text);
  void AppendCodePageByte(std::uint8_t byte, int code_page);
  void AppendUtf16Unit(std::uint16_t unit);
  void AppendCodePoint(char32_t code_point);

  // True after a multibyte code page's lead byte: the next byte, even an ASCII one, is its
  // trail byte.
  bool AwaitingTrailByte() const { return lead_byte_pending_; }
  int TrailByteCodePage() const { return lead_code_page_; }

  std::string Finish();

 private:
  // Drops a lead byte without trail or a high surrogate without low one as U+FFFD.
  void CloseUnfinished();

  std::string text_;
  bool lead_byte_pending_ = false;
  std::uint8_t lead_byte_ = 0;
  int lead_code_page_ = 0;
  std::uint16_t high_surrogate_ = 0;
};

}  // namespace quillomar
