// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/text/PlainTextReader.h"

#include "readers/encoding/TextEncoding.h"

namespace quillomar {
namespace {

// CR LF, lone LF and lone CR all end a paragraph: each becomes one CR. Text between
// line ends is copied in whole stretches.
std::string NormalizeLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    out.append(text, i, end - i);
    if (end == text.size()) break;
    out += '\r';
    i = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return out;
}

std::string DecodeText(std::string_view bytes) {
  if (std::optional<std::string> decoded = DecodeByByteOrderMark(bytes)) return *decoded;
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return DecodeCodePage(bytes, 1252);
}

}  // namespace

ReadResult ReadPlainText(std::string_view bytes) {
  return ReadResult::Text(NormalizeLineEnds(DecodeText(bytes)));
}

}  // namespace quillomar
