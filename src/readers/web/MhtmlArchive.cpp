// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/web/MhtmlArchive.h"

#include <cctype>
#include <map>
#include <vector>

namespace quillomar {
namespace {

// Header parsing of a part stops after this many bytes even without a blank line, and whatever
// follows is taken as its body.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// FindArchivedPage does not split a multipart entity found at this depth (the message itself is
// depth 0); it reports it through `cut_short` instead.
constexpr int kMaxNesting = 8;  // multipart inside multipart
// Caps both the parts SplitParts returns for one body and the entities FindArchivedPage visits in
// all.
constexpr std::size_t kMaxParts = 10000;

std::string Lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// `body` views the text given to ParseEntity, so it is valid only while that text lives.
struct Entity {
  std::map<std::string, std::string> headers;  // lower-case name -> unfolded value
  std::string_view body;
};

// Rejects empty names and any byte from 0 to space or from 127 up: with a signed char the bytes
// from 128 are negative and fail the first test, with an unsigned char they fail the second.
bool IsHeaderName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (c <= ' ' || c >= 127) return false;
  return true;
}

// The header block (folded lines joined) and the body after its blank line. A part
// without headers starts with its blank line.
Entity ParseEntity(std::string_view text) {
  Entity entity;
  std::size_t at = 0;
  // Points at the value of the header read last, so that a continuation line starting with a space
  // or tab is joined to it with one space; a line that is no header resets it and its
  // continuations are dropped.
  std::string* last = nullptr;
  while (at < text.size() && at < kMaxHeaderBytes) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // Dropping the CR lets both CRLF and bare LF line ends work.
    if (line.ends_with('\r')) line.remove_suffix(1);
    // On a last line without a newline this passes the end of the text, and the body below is then
    // empty.
    at = end + 1;
    if (line.empty()) break;
    if ((line[0] == ' ' || line[0] == '\t') && last != nullptr) {
      *last += ' ';
      *last += Trim(line);
      continue;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !IsHeaderName(line.substr(0, colon))) {
      last = nullptr;
      continue;
    }
    // A repeated header name replaces the earlier value; the pointer stays valid because map nodes
    // do not move when others are inserted.
    last = &entity.headers[Lowercase(line.substr(0, colon))];
    *last = Trim(line.substr(colon + 1));
  }
  entity.body = at < text.size() ? text.substr(at) : std::string_view{};
  return entity;
}

// A missing header gives "", which MediaType turns into "" and so matches no type.
std::string Header(const Entity& entity, const std::string& name) {
  auto found = entity.headers.find(name);
  return found == entity.headers.end() ? std::string() : found->second;
}

// "text/html; charset=..." -> "text/html"
std::string MediaType(const std::string& content_type) {
  // With no ';' find gives npos and the whole value is kept, so "Text/HTML" also becomes
  // "text/html".
  return Lowercase(Trim(std::string_view(content_type).substr(0, content_type.find(';'))));
}

// Matches `name` (which must be lower case) in a lower-cased copy but cuts the value from the
// original, keeping its case; the name counts only after ';' or white space, so "xboundary=" is
// skipped, and an unclosed quote runs to the end. For `multipart/related; boundary="a b"` and
// "boundary" it returns "a b".
std::string Parameter(const std::string& content_type, std::string_view name) {
  std::string lower = Lowercase(content_type);
  std::size_t at = 0;
  while ((at = lower.find(name, at)) != std::string::npos) {
    std::size_t value = at + name.size();
    bool starts_name =
        at > 0 && (lower[at - 1] == ';' || std::isspace(static_cast<unsigned char>(lower[at - 1])));
    // Moving past this occurrence before any `continue` keeps the search advancing.
    at = value;
    while (value < lower.size() && lower[value] == ' ') ++value;
    if (!starts_name || value >= lower.size() || lower[value] != '=') continue;
    ++value;
    while (value < lower.size() && lower[value] == ' ') ++value;
    if (value < lower.size() && lower[value] == '"') {
      std::size_t close = content_type.find('"', value + 1);
      if (close == std::string::npos) close = content_type.size();
      return content_type.substr(value + 1, close - value - 1);
    }
    // An unquoted value ends at ';', a space or a tab.
    std::size_t end = content_type.find_first_of("; \t", value);
    if (end == std::string::npos) end = content_type.size();
    return content_type.substr(value, end - value);
  }
  return {};
}

// The parts between "--boundary" lines, up to the closing "--boundary--".
std::vector<std::string_view> SplitParts(std::string_view body, const std::string& boundary) {
  std::vector<std::string_view> parts;
  std::string delimiter = "--" + boundary;
  std::size_t at = 0;
  std::size_t part_start = std::string_view::npos;
  while ((at = body.find(delimiter, at)) != std::string_view::npos) {
    // A delimiter counts only at the start of a line; elsewhere it is part text and the search
    // goes on after it.
    bool line_start = at == 0 || body[at - 1] == '\n';
    std::size_t after = at + delimiter.size();
    if (!line_start) {
      at = after;
      continue;
    }
    if (part_start != std::string_view::npos) {
      std::size_t end = at;
      // The line break before the delimiter belongs to the delimiter, not to the part.
      if (end > part_start && body[end - 1] == '\n') --end;
      if (end > part_start && body[end - 1] == '\r') --end;
      parts.push_back(body.substr(part_start, end - part_start));
      if (parts.size() >= kMaxParts) break;
    }
    part_start = std::string_view::npos;
    // Text before the first delimiter and after the closing one is never kept. For
    // "pre\n--b\nA\n--b--" the only part is "A".
    if (body.substr(after, 2) == "--") break;
    // The rest of the delimiter line is skipped; the part starts on the next line.
    std::size_t line_end = body.find('\n', after);
    if (line_end == std::string_view::npos) break;
    part_start = line_end + 1;
    at = part_start;
  }
  // A message cut short keeps its last part.
  if (part_start != std::string_view::npos && parts.size() < kMaxParts)
    parts.push_back(body.substr(part_start));
  return parts;
}

// The -1 for a non-hex byte makes DecodeQuotedPrintable keep the '=' literally.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string DecodeQuotedPrintable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '=') {
      out += text[i];
      continue;
    }
    // An '=' ending a line is a soft break: it is dropped with its CRLF or LF. "=3D" gives '=',
    // and an '=' without two hex digits after it stays.
    if (text.substr(i + 1, 2) == "\r\n") {
      i += 2;
    } else if (i + 1 < text.size() && text[i + 1] == '\n') {
      i += 1;
    } else if (i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += '=';
    }
  }
  return out;
}

// Accepts both the standard alphabet and the one with '-' and '_'; line breaks and other bytes
// give -1 and are skipped.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

std::string DecodeBase64(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    int value = Base64Value(c);
    if (value < 0) continue;
    // Bits shifted out of `bits` do no harm: only the low `count` + 8 bits are ever read. "TWE"
    // gives 'M' after 12 bits and 'a' after 18, leaving 2 unused bits.
    bits = (bits << 6) | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

std::string DecodeBody(const Entity& entity) {
  std::string encoding = Lowercase(Trim(Header(entity, "content-transfer-encoding")));
  if (encoding == "quoted-printable") return DecodeQuotedPrintable(entity.body);
  if (encoding == "base64") return DecodeBase64(entity.body);
  // Any other transfer encoding (7bit, 8bit, binary or none) leaves the body as it is.
  return std::string(entity.body);
}

// An entity still to parse, viewing the message, with the number of multiparts it sits in.
struct Pending {
  std::string_view text;
  int depth;
};

}  // namespace

bool LooksLikeMhtml(std::string_view bytes) {
  // The file must open with a header line: a valid name and a colon within its first 80 bytes.
  std::size_t first_colon = bytes.find(':');
  if (first_colon == std::string_view::npos || first_colon > 80 ||
      !IsHeaderName(bytes.substr(0, first_colon)))
    return false;
  Entity top = ParseEntity(bytes.substr(0, kMaxHeaderBytes));
  return MediaType(Header(top, "content-type")) == "multipart/related";
}

std::optional<ArchivedPage> FindArchivedPage(std::string_view message, bool* cut_short) {
  // A stack for a depth-first search; parts are pushed last to first so that the first part is
  // popped first, keeping document order.
  std::vector<Pending> pending{{message, 0}};
  std::size_t visited = 0;
  if (cut_short != nullptr) *cut_short = false;
  while (!pending.empty()) {
    // Each popped entity counts, whatever its type; past the cap the search stops and reports the
    // rest as unread.
    if (++visited > kMaxParts) {
      if (cut_short != nullptr) *cut_short = true;
      break;
    }
    Pending next = pending.back();
    pending.pop_back();
    Entity entity = ParseEntity(next.text);
    std::string content_type = Header(entity, "content-type");
    std::string media_type = MediaType(content_type);
    if (media_type == "text/html")
      return ArchivedPage{DecodeBody(entity), Parameter(content_type, "charset")};
    // Other single parts (images, style sheets and so on) are skipped.
    if (!media_type.starts_with("multipart/")) continue;
    if (next.depth >= kMaxNesting) {
      if (cut_short != nullptr) *cut_short = true;
      continue;
    }
    std::string boundary = Parameter(content_type, "boundary");
    // A multipart without a boundary cannot be split; it is skipped without setting `cut_short`.
    if (boundary.empty()) continue;
    std::vector<std::string_view> parts = SplitParts(entity.body, boundary);
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
      pending.push_back({*part, next.depth + 1});
  }
  return std::nullopt;
}

}  // namespace quillomar
