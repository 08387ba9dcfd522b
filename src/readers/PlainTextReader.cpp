/*
 * Decodes a plain text file to UTF-8 and ends each paragraph with one CR. A byte order mark picks
 * UTF-8 or UTF-16; without one, valid UTF-8 is kept as it is and anything else is read as code
 * page 1252.
 */
#include "readers/PlainTextReader.h"

#include "readers/TextEncoding.h"

namespace quillomar {
namespace {

// CR LF, lone LF and lone CR all end a paragraph: each becomes one CR.
std::string NormalizeLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += '\r';
      // The LF of a CR LF pair is skipped, so "a\r\nb\n" becomes "a\rb\r".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += '\r';
    } else {
      out += c;
    }
  }
  return out;
}

std::string DecodeText(std::string_view bytes) {
  // FF FE is the little-endian mark and FE FF the big-endian one; a UTF-8 mark is dropped and the
  // rest is still checked.
  if (bytes.starts_with("\xEF\xBB\xBF"))
    bytes.remove_prefix(3);
  else if (bytes.starts_with("\xFF\xFE"))
    return DecodeUtf16(bytes.substr(2), false);
  else if (bytes.starts_with("\xFE\xFF"))
    return DecodeUtf16(bytes.substr(2), true);
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return DecodeCodePage(bytes, 1252);
}

}  // namespace

ReadResult ReadPlainText(std::string_view bytes) {
  return ReadResult::Text(NormalizeLineEnds(DecodeText(bytes)));
}

}  // namespace quillomar
