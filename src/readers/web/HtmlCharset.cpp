// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/web/HtmlCharset.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "readers/encoding/TextEncoding.h"

namespace quillomar {
namespace {

// Browsers look for the meta charset in the first 1,024 bytes; Word's saves put many
// namespace declarations before it, so a little more is searched.
constexpr std::size_t kMetaScanBytes = 8192;

// Lowercases one character at a time through std::tolower, so multibyte UTF-8 sequences are left
// as they are.
std::string Lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct CharsetLabel {
  std::string_view label;
  int code_page;
};

// The labels pages use in practice, with the decoding browsers give them (ISO-8859-1 and
// ASCII are read as Windows-1252, ISO-8859-9 as Windows-1254).
constexpr std::array<CharsetLabel, 48> kLabels{{
    {"utf-8", 65001},
    {"utf8", 65001},
    {"unicode-1-1-utf-8", 65001},
    {"utf-16", 65001},
    {"utf-16le", 65001},
    {"utf-16be", 65001},
    {"iso-8859-1", 1252},
    {"iso8859-1", 1252},
    {"latin1", 1252},
    {"l1", 1252},
    {"us-ascii", 1252},
    {"ascii", 1252},
    {"ansi_x3.4-1968", 1252},
    {"iso-8859-9", 1254},
    {"latin5", 1254},
    {"iso-8859-11", 874},
    {"tis-620", 874},
    {"windows-874", 874},
    {"shift_jis", 932},
    {"shift-jis", 932},
    {"sjis", 932},
    {"x-sjis", 932},
    {"ms_kanji", 932},
    {"windows-31j", 932},
    {"csshiftjis", 932},
    {"gbk", 936},
    {"gb2312", 936},
    {"gb_2312-80", 936},
    {"x-gbk", 936},
    {"csgb2312", 936},
    {"chinese", 936},
    {"gb18030", 936},
    {"big5", 950},
    {"big5-hkscs", 950},
    {"x-x-big5", 950},
    {"cn-big5", 950},
    {"euc-kr", 949},
    {"ks_c_5601-1987", 949},
    {"windows-949", 949},
    {"cseuckr", 949},
    {"ibm866", 866},
    {"cp866", 866},
    {"macintosh", 10000},
    {"x-mac-roman", 10000},
    {"mac", 10000},
    {"ibm437", 437},
    {"ibm850", 850},
    {"x-user-defined", 1252},
}};

// Matches "windows-1250" to "windows-1258", "cp1252" or "x-cp1251", giving 1250 plus the last
// digit; "cp1251" gives 1251. "cp125" and "windows-1259" give 0, and the label table is consulted.
int WindowsCodePage(std::string_view label) {
  for (std::string_view prefix : {"windows-", "cp", "x-cp"}) {
    if (!label.starts_with(prefix)) continue;
    std::string_view digits = label.substr(prefix.size());
    if (digits.size() == 4 && digits[0] == '1' && digits[1] == '2' && digits[2] == '5' &&
        digits[3] >= '0' && digits[3] <= '8')
      return 1250 + (digits[3] - '0');
  }
  // 0 means no match; CodePageForCharsetLabel tests it as false.
  return 0;
}

bool IsLabelSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The value after "charset" (and "=") at `at`: quoted or up to a space, quote or ';'.
std::string CharsetValueAt(std::string_view tag, std::size_t at) {
  // `at` points at "charset", and 7 is its length. Without an '=' after it the value is empty, and
  // FindMetaCharset tries the next occurrence.
  std::size_t i = at + 7;
  while (i < tag.size() && IsLabelSpace(tag[i])) ++i;
  if (i >= tag.size() || tag[i] != '=') return {};
  ++i;
  while (i < tag.size() && (IsLabelSpace(tag[i]) || tag[i] == '"' || tag[i] == '\'')) ++i;
  std::size_t end = i;
  // Also stops at ';', '>' and '/', so `content="text/html; charset=utf-8"` gives "utf-8" with the
  // closing quote left out.
  while (end < tag.size() && !IsLabelSpace(tag[end]) && tag[end] != '"' && tag[end] != '\'' &&
         tag[end] != ';' && tag[end] != '>' && tag[end] != '/')
    ++end;
  return std::string(tag.substr(i, end - i));
}

}  // namespace

// Outer white space is trimmed and the label lowercased, so " UTF-8 " matches "utf-8". An empty or
// blank label gives 0.
int CodePageForCharsetLabel(std::string_view label) {
  std::size_t first = 0;
  while (first < label.size() && IsLabelSpace(label[first])) ++first;
  std::size_t last = label.size();
  while (last > first && IsLabelSpace(label[last - 1])) --last;
  std::string name = Lowercase(label.substr(first, last - first));
  // The windows-125x pattern is tried before the table.
  if (int code_page = WindowsCodePage(name)) return code_page;
  for (const CharsetLabel& known : kLabels)
    if (known.label == name) return known.code_page;
  return 0;
}

std::string FindMetaCharset(std::string_view bytes) {
  // A lowercased copy of at most kMetaScanBytes bytes. Tag views point into it, so the value is
  // copied before it is returned.
  std::string head = Lowercase(bytes.substr(0, kMetaScanBytes));
  std::size_t at = 0;
  while ((at = head.find('<', at)) != std::string::npos) {
    // A meta element inside a comment is passed over, and an unterminated comment ends the search
    // with no result.
    if (head.compare(at, 4, "<!--") == 0) {
      std::size_t end = head.find("-->", at + 4);
      if (end == std::string::npos) break;
      at = end + 3;
      continue;
    }
    std::size_t close = head.find('>', at);
    if (close == std::string::npos) break;
    std::string_view tag(head.data() + at, close - at);
    // The next '<' is sought from this tag's '>'.
    at = close;
    // `tag` excludes the '>', so "<meta>" has size 5 and is skipped. tag[5] must be white space,
    // so "<metadata ...>" is skipped too.
    if (!tag.starts_with("<meta") || tag.size() < 6 || !IsLabelSpace(tag[5])) continue;
    for (std::size_t name = tag.find("charset"); name != std::string::npos;
         name = tag.find("charset", name + 7)) {
      std::string value = CharsetValueAt(tag, name);
      if (!value.empty()) return value;
    }
  }
  return {};
}

std::string DecodeWebPage(std::string_view bytes, std::string_view declared_charset) {
  // With a UTF-8 mark, the declared and meta charsets are ignored and the bytes go straight to the
  // UTF-8 steps below.
  const bool marked_utf8 = bytes.starts_with("\xEF\xBB\xBF");
  if (std::optional<std::string> decoded = DecodeByByteOrderMark(bytes)) return *decoded;
  if (!marked_utf8) {
    // The container's label is tried first, then the meta charset; 0 from either means unknown.
    int code_page = CodePageForCharsetLabel(declared_charset);
    if (code_page == 0) code_page = CodePageForCharsetLabel(FindMetaCharset(bytes));
    // A page labeled with another encoding is decoded by it, even when its bytes would also be
    // valid UTF-8.
    if (code_page != 0 && code_page != 65001) return DecodeCodePage(bytes, code_page);
    // With no usable label, bytes that are not valid UTF-8 are read as Windows-1252. A label
    // mapped to 65001 falls through to the UTF-8 steps, and every utf-16 label is mapped to 65001.
    if (code_page == 0 && !IsValidUtf8(bytes)) return DecodeCodePage(bytes, 1252);
  }
  if (IsValidUtf8(bytes)) return std::string(bytes);
  // Reached only by a page marked or labeled as UTF-8 whose bytes are not valid UTF-8.
  return DecodeCodePage(bytes, 65001);
}

}  // namespace quillomar
