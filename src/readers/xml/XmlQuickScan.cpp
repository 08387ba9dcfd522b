// SPDX-License-Identifier: GPL-3.0-or-later
// One pass over the bytes, no recursion: a stack of open element names, a table that
// classes each byte, and a bail-out (return false) at the first thing that is not plainly
// well-formed. Being stricter than expat only costs a second reading, never a different
// result, so every doubtful case bails.
#include "readers/xml/XmlQuickScan.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "readers/encoding/TextEncoding.h"

namespace quillomar {
namespace {

enum ByteClass : std::uint8_t {
  kNameStart = 1,   // ASCII letters, '_' and ':'
  kNameChar = 2,    // those, digits, '-' and '.'
  kSpace = 4,       // XML white space
  kPlainText = 8,   // text that needs no look: ASCII but controls, '<', '&' and ']'
  kPlainValue = 16  // attribute value bytes kept as they are: no quote, '<', '&', tab or line end
};

constexpr std::array<std::uint8_t, 256> MakeClasses() {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c < 128; ++c) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool start = letter || c == '_' || c == ':';
    std::uint8_t bits = 0;
    if (start) bits |= kNameStart | kNameChar;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') bits |= kNameChar;
    bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (space) bits |= kSpace;
    bool printable = c >= 0x20 && c < 0x7F;
    if ((printable || space) && c != '<' && c != '&' && c != ']') bits |= kPlainText;
    if (printable && c != '<' && c != '&' && c != '"' && c != '\'') bits |= kPlainValue;
    classes[static_cast<std::size_t>(c)] = bits;
  }
  classes[0x7F] |= kPlainText | kPlainValue;
  return classes;
}

constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

bool Is(unsigned char c, std::uint8_t bits) {
  return (kClasses[c] & bits) != 0;
}

// The length of the well-formed UTF-8 sequence of an XML character at `p`, or 0.
std::size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
  auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
  unsigned char lead = p[0];
  std::size_t left = static_cast<std::size_t>(end - p);
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return left >= 2 && continuation(p[1]) ? 2 : 0;
  if (lead < 0xF0) {
    if (left < 3 || !continuation(p[1]) || !continuation(p[2])) return 0;
    if (lead == 0xE0 && p[1] < 0xA0) return 0;                   // overlong
    if (lead == 0xED && p[1] >= 0xA0) return 0;                  // surrogate
    if (lead == 0xEF && p[1] == 0xBF && p[2] >= 0xBE) return 0;  // U+FFFE, U+FFFF
    return 3;
  }
  if (lead < 0xF5) {
    if (left < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3])) return 0;
    if (lead == 0xF0 && p[1] < 0x90) return 0;   // overlong
    if (lead == 0xF4 && p[1] >= 0x90) return 0;  // past U+10FFFF
    return 4;
  }
  return 0;
}

// Names are a few bytes long: compared inline rather than through a library call.
bool SameName(const unsigned char* a, const unsigned char* b, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

bool IsXmlCharacter(std::uint32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

class QuickScanner {
 public:
  QuickScanner(std::string_view xml, XmlEvents& events)
      : p_(reinterpret_cast<const unsigned char*>(xml.data())),
        end_(p_ + xml.size()),
        events_(events) {}

  bool Run() {
    if (Follows("\xEF\xBB\xBF")) p_ += 3;
    if (Follows("<?xml") && !Declaration()) return false;
    if (!Misc()) return false;
    if (p_ == end_ || *p_ != '<' || !StartTag()) return false;  // the document element
    while (!open_.empty())
      if (!Content()) return false;
    return Misc() && p_ == end_;
  }

 private:
  static constexpr std::size_t kMaxDepth = std::size_t{1} << 16;
  static constexpr std::size_t kMaxAttributes = 256;
  static constexpr std::size_t kPlain = static_cast<std::size_t>(-1);

  struct AttributeSpan {
    std::size_t name_at, name_end, value_at, value_end;  // from the tag's '<'
    std::size_t decoded_at = kPlain;  // where in decoded_ its decoded value starts, if any
    std::size_t decoded_size = 0;
  };

  bool Follows(std::string_view text) const {
    return static_cast<std::size_t>(end_ - p_) >= text.size() &&
           std::memcmp(p_, text.data(), text.size()) == 0;
  }

  // The hot loops run on a local pointer: the compiler cannot keep a member in a
  // register across stores into the strings.
  bool SkipSpace() {
    const unsigned char* p = p_;
    while (p < end_ && Is(*p, kSpace)) ++p;
    bool skipped = p != p_;
    p_ = p;
    return skipped;
  }

  // An ASCII name; any other name is left to expat.
  std::string_view Name() {
    const unsigned char* start = p_;
    if (start == end_ || !Is(*start, kNameStart)) return {};
    const unsigned char* p = start + 1;
    while (p < end_ && Is(*p, kNameChar)) ++p;
    p_ = p;
    return {reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start)};
  }

  // Characters up to `terminator`, each a valid XML character; leaves p_ past the
  // terminator and gives the characters.
  bool CharactersUntil(std::string_view terminator, std::string_view& characters) {
    const unsigned char* start = p_;
    while (p_ < end_) {
      if (Follows(terminator)) {
        characters = {reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - start)};
        p_ += terminator.size();
        return true;
      }
      if (*p_ < 0x80) {
        if (!Is(*p_, kPlainText) && *p_ != '<' && *p_ != '&' && *p_ != ']') return false;
        ++p_;
      } else {
        std::size_t length = Utf8Length(p_, end_);
        if (length == 0) return false;
        p_ += length;
      }
    }
    return false;
  }

  // `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>`, the last two optional.
  bool Declaration() {
    p_ += 5;
    if (!SkipSpace() || !Pseudo("version") ||
        !Quoted([](std::string_view v) { return v == "1.0"; }))
      return false;
    bool spaced = SkipSpace();
    if (spaced && Follows("encoding")) {
      if (!Pseudo("encoding") || !Quoted(IsUtf8Name)) return false;
      spaced = SkipSpace();
    }
    if (spaced && Follows("standalone")) {
      if (!Pseudo("standalone") ||
          !Quoted([](std::string_view v) { return v == "yes" || v == "no"; }))
        return false;
      SkipSpace();
    }
    if (!Follows("?>")) return false;
    p_ += 2;
    return true;
  }

  static bool IsUtf8Name(std::string_view name) {
    return name.size() == 5 && (name[0] | 0x20) == 'u' && (name[1] | 0x20) == 't' &&
           (name[2] | 0x20) == 'f' && name[3] == '-' && name[4] == '8';
  }

  // A declaration's pseudo-attribute name and its `=`.
  bool Pseudo(std::string_view name) {
    if (!Follows(name)) return false;
    p_ += name.size();
    SkipSpace();
    if (p_ == end_ || *p_ != '=') return false;
    ++p_;
    SkipSpace();
    return true;
  }

  template <class Accept>
  bool Quoted(Accept accept) {
    if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) return false;
    const unsigned char* close = static_cast<const unsigned char*>(
        std::memchr(p_ + 1, *p_, static_cast<std::size_t>(end_ - p_ - 1)));
    if (!close) return false;
    std::string_view value(reinterpret_cast<const char*>(p_ + 1),
                           static_cast<std::size_t>(close - p_ - 1));
    p_ = close + 1;
    return accept(value);
  }

  // Comments, processing instructions and white space, outside the document element.
  bool Misc() {
    for (;;) {
      SkipSpace();
      if (p_ == end_ || *p_ != '<' || end_ - p_ < 2) return true;
      if (p_[1] == '?') {
        if (!ProcessingInstruction()) return false;
      } else if (Follows("<!--")) {
        if (!Comment()) return false;
      } else {
        return p_[1] != '!';  // a document type or other declaration is left to expat
      }
    }
  }

  bool Comment() {
    p_ += 4;
    std::string_view text;
    if (!CharactersUntil("--", text)) return false;
    if (p_ == end_ || *p_ != '>') return false;
    ++p_;
    events_.Markup();
    return true;
  }

  bool ProcessingInstruction() {
    p_ += 2;
    std::string_view target = Name();
    if (target.empty()) return false;
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
        (target[2] | 0x20) == 'l')
      return false;
    std::string_view data;
    if (Follows("?>")) {
      p_ += 2;
    } else if (!SkipSpace() || !CharactersUntil("?>", data)) {
      return false;
    }
    events_.Markup();
    return true;
  }

  // Text, a reference or markup inside an element.
  bool Content() {
    const unsigned char* start = p_;
    while (p_ == end_ || *p_ != '<') {  // most tags follow one another without text
      p_ = SkipPlainText(p_);
      if (p_ == end_) return false;
      unsigned char c = *p_;
      if (c == '<' || c == '&') break;
      if (c == ']') {
        if (Follows("]]>")) return false;
        ++p_;
      } else if (c >= 0x80) {
        std::size_t length = Utf8Length(p_, end_);
        if (length == 0) return false;
        p_ += length;
      } else {
        return false;  // a control character
      }
    }
    if (p_ != start)
      events_.CharacterData(
          {reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - start)}, false);
    if (*p_ == '&') {
      reference_.clear();
      if (!Reference(reference_)) return false;
      events_.CharacterData(reference_, true);
      return true;
    }
    if (end_ - p_ < 2) return false;
    switch (p_[1]) {
      case '/':
        return EndTag();
      case '?':
        return ProcessingInstruction();
      case '!':
        if (Follows("<!--")) return Comment();
        if (Follows("<![CDATA[")) return Cdata();
        return false;
      default:
        return StartTag();
    }
  }

  // Past the bytes of text that need no look. Sixteen at a time where it can: a block
  // without '<', '&', ']', a control or non-ASCII byte is skipped whole.
  const unsigned char* SkipPlainText(const unsigned char* p) const {
#ifdef __SSE2__
    const __m128i less_than = _mm_set1_epi8('<');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i bracket = _mm_set1_epi8(']');
    const __m128i space = _mm_set1_epi8(0x20);
    while (end_ - p >= 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      // Signed: bytes from 0x80 up count as below the space too.
      __m128i stop = _mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi8(block, less_than), _mm_cmpeq_epi8(block, ampersand)),
          _mm_or_si128(_mm_cmpeq_epi8(block, bracket), _mm_cmplt_epi8(block, space)));
      int mask = _mm_movemask_epi8(stop);
      if (mask == 0) {
        p += 16;
        continue;
      }
      p += __builtin_ctz(static_cast<unsigned>(mask));
      if (!Is(*p, kPlainText)) return p;
      ++p;  // a tab or line end
    }
#endif
    while (p < end_ && Is(*p, kPlainText)) ++p;
    return p;
  }

  bool Cdata() {
    p_ += 9;
    std::string_view text;
    if (!CharactersUntil("]]>", text)) return false;
    events_.CdataSection(text);
    return true;
  }

  // `&name;` of the five predefined entities, `&#n;` or `&#xh;`, appended decoded.
  bool Reference(std::string& out) {
    ++p_;
    if (p_ < end_ && *p_ == '#') return CharacterReference(out);
    std::string_view name = Name();
    if (p_ == end_ || *p_ != ';') return false;
    ++p_;
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& [entity, value] : kEntities)
      if (name == entity) {
        out += value;
        return true;
      }
    return false;  // an entity no document type declared
  }

  bool CharacterReference(std::string& out) {
    ++p_;
    bool hex = p_ < end_ && *p_ == 'x';
    if (hex) ++p_;
    std::uint32_t value = 0;
    const unsigned char* digits = p_;
    for (; p_ < end_ && *p_ != ';'; ++p_) {
      unsigned char c = *p_;
      std::uint32_t digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        digit = (c | 0x20) - 'a' + 10;
      else
        return false;
      value = value * (hex ? 16 : 10) + digit;
      if (value > 0x10FFFF) return false;
    }
    if (p_ == end_ || p_ == digits || !IsXmlCharacter(value)) return false;
    ++p_;
    AppendUtf8(out, static_cast<char32_t>(value));  // a valid XML character: no replacement
    return true;
  }

  // The tag is checked where it lies, then copied once; the copy gets a zero byte after
  // each name and value (on the byte that ends it there) and its decoded values.
  bool StartTag() {
    tag_ = p_++;
    std::string_view name = Name();
    if (name.empty()) return false;
    attributes_.clear();
    decoded_.clear();
    for (;;) {
      bool spaced = SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == '>' || *p_ == '/') break;
      if (!spaced || !Attribute()) return false;
    }
    bool empty = *p_ == '/';
    if (empty && (end_ - p_ < 2 || p_[1] != '>')) return false;
    p_ += empty ? 2 : 1;
    if (open_.size() >= kMaxDepth) return false;
    storage_.assign(reinterpret_cast<const char*>(tag_), static_cast<std::size_t>(p_ - tag_));
    char* copy = storage_.data();
    copy[1 + name.size()] = '\0';
    pointers_.clear();
    pointers_.push_back(copy + 1);
    for (const AttributeSpan& attribute : attributes_) {
      copy[attribute.name_end] = '\0';
      char* value = copy + attribute.value_at;
      std::size_t size = attribute.value_end - attribute.value_at;
      if (attribute.decoded_at != kPlain) {
        size = attribute.decoded_size;
        std::memcpy(value, decoded_.data() + attribute.decoded_at, size);  // never longer
      }
      value[size] = '\0';
      pointers_.push_back(copy + attribute.name_at);
      pointers_.push_back(value);
    }
    pointers_.push_back(nullptr);
    events_.StartElement(pointers_[0], pointers_.data() + 1);
    if (empty)
      events_.EndElement(name);
    else
      open_.push_back(name);
    return true;
  }

  // ` name="value"`, its places kept relative to the tag.
  bool Attribute() {
    std::string_view name = Name();
    if (name.empty() || attributes_.size() >= kMaxAttributes) return false;
    for (const AttributeSpan& other : attributes_)
      if (other.name_end - other.name_at == name.size() &&
          SameName(tag_ + other.name_at, reinterpret_cast<const unsigned char*>(name.data()),
                   name.size()))
        return false;  // a repeated attribute
    AttributeSpan& span = attributes_.emplace_back();
    span.name_at = Offset(reinterpret_cast<const unsigned char*>(name.data()));
    span.name_end = span.name_at + name.size();
    SkipSpace();
    if (p_ == end_ || *p_ != '=') return false;
    ++p_;
    SkipSpace();
    if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) return false;
    return Value(*p_++, span);
  }

  // An attribute value up to its closing quote. A value with references, tabs or line
  // feeds is also written decoded, each tab or line feed a space, into decoded_; a
  // carriage return is left to expat.
  bool Value(unsigned char quote, AttributeSpan& span) {
    span.value_at = Offset(p_);
    const unsigned char* kept = p_;  // the start of what is not yet in decoded_
    for (;;) {
      const unsigned char* p = p_;
      while (p < end_ && Is(*p, kPlainValue)) ++p;
      p_ = p;
      if (p_ == end_) return false;
      unsigned char c = *p_;
      if (c == quote) {
        span.value_end = Offset(p_);
        if (span.decoded_at != kPlain) {
          decoded_.append(reinterpret_cast<const char*>(kept), static_cast<std::size_t>(p_ - kept));
          span.decoded_size = decoded_.size() - span.decoded_at;
        }
        ++p_;
        return true;
      }
      if (c == '"' || c == '\'') {
        ++p_;
      } else if (c >= 0x80) {
        std::size_t length = Utf8Length(p_, end_);
        if (length == 0) return false;
        p_ += length;
      } else if (c == '\t' || c == '\n' || c == '&') {
        if (span.decoded_at == kPlain) span.decoded_at = decoded_.size();
        decoded_.append(reinterpret_cast<const char*>(kept), static_cast<std::size_t>(p_ - kept));
        if (c == '&') {
          if (!Reference(decoded_)) return false;
        } else {
          decoded_ += ' ';
          ++p_;
        }
        kept = p_;
      } else {
        return false;  // '<', a carriage return or a control character
      }
    }
  }

  std::size_t Offset(const unsigned char* at) const {
    return static_cast<std::size_t>(at - tag_);
  }

  bool EndTag() {
    p_ += 2;
    std::string_view name = Name();
    const std::string_view& open = open_.back();
    if (name.size() != open.size() ||
        !SameName(reinterpret_cast<const unsigned char*>(name.data()),
                  reinterpret_cast<const unsigned char*>(open.data()), name.size()))
      return false;
    SkipSpace();
    if (p_ == end_ || *p_ != '>') return false;
    ++p_;
    open_.pop_back();
    events_.EndElement(name);
    return true;
  }

  const unsigned char* p_;
  const unsigned char* end_;
  XmlEvents& events_;
  std::vector<std::string_view> open_;  // the names of the open elements
  // The current start tag, its attributes' places and its decoded values.
  const unsigned char* tag_ = nullptr;
  std::vector<AttributeSpan> attributes_;
  std::string decoded_;
  std::string storage_;
  std::vector<const char*> pointers_;
  std::string reference_;
};

}  // namespace

bool QuickScanXml(std::string_view xml, XmlEvents& events) {
  return QuickScanner(xml, events).Run();
}

}  // namespace quillomar
