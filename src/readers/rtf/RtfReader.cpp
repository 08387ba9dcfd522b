// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the main body text of a Rich Text Format document: the text of every group that
// is not a non-text destination, with breaks and special characters mapped to text. When
// every part is asked for, headers and footers, notes, comments and shape text are
// gathered apart and follow the main text.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "readers/FormatReaders.h"
#include "readers/PartText.h"
#include "readers/rtf/RtfCharsets.h"
#include "readers/rtf/RtfControlWords.h"
#include "readers/rtf/RtfTextBuilder.h"
#include "readers/rtf/RtfTokenizer.h"

namespace quillomar {
namespace {

// What a group inherits from its parent and leaves behind when it ends.
struct GroupState {
  bool skip = false;         // inside a destination whose text is not main body text
  bool font_table = false;   // inside the font table
  bool deleted = false;      // tracked deletion
  bool hidden = false;       // hidden text, not shown
  bool shape_frame = false;  // inside a shape, whose own text is only its text box's
  RtfPart part = RtfPart::kMain;
  int font = -1;         // -1: the document's default font
  int unicode_skip = 1;  // fallback characters after \uN (\ucN)
};

struct FontInfo {
  int charset = -1;
  int code_page = 0;
};

bool IsDocumentSetting(RtfAction action) {
  return action == RtfAction::kFontTable || action == RtfAction::kDefaultFont ||
         action == RtfAction::kDocumentCodePage;
}

class RtfParser {
 public:
  RtfParser(std::string_view bytes, const ReadLimits& limits)
      : tokenizer_(bytes),
        max_depth_(limits.max_nesting_depth),
        limits_(limits),
        all_parts_(limits.parts == DocumentParts::kAll) {
    groups_.reserve(64);
  }

  ReadResult Run();

 private:
  ReadResult Finish();
  bool StartGroup();
  bool EndGroup();  // false once the document's outermost group has ended
  void OnControlWord(const RtfToken& token, bool after_ignorable_mark);
  void OnControlSymbol(char symbol, bool first_in_group);
  void OnText(std::string_view text);
  void Apply(const RtfControl& control, const RtfToken& token);
  void ApplyInFontTable(const RtfControl& control, const RtfToken& token);
  void StartPart(RtfPart part);
  void OnUnicode(std::int32_t value);
  bool SkipFallbackCharacter();

  GroupState& state() { return groups_.back(); }
  bool Visible() const {
    const GroupState& s = groups_.back();
    return !s.skip && !s.font_table && !s.deleted && !s.hidden && !s.shape_frame;
  }
  RtfTextBuilder& text() { return texts_[static_cast<std::size_t>(groups_.back().part)]; }
  int CurrentCodePage() const;

  RtfTokenizer tokenizer_;
  std::size_t max_depth_;
  const ReadLimits& limits_;
  bool all_parts_;  // headers, notes, comments and shape text too
  std::vector<GroupState> groups_;
  std::array<RtfTextBuilder, kRtfPartCount> texts_;  // by RtfPart
  std::unordered_map<int, FontInfo> fonts_;
  int document_code_page_ = 1252;
  int default_font_ = 0;
  int font_being_defined_ = 0;
  std::int32_t fallback_left_ = 0;     // characters still to skip after \uN
  bool group_just_started_ = false;    // no token yet since the last {
  bool after_ignorable_mark_ = false;  // the last token was \* opening a group
  bool started_ = false;
};

ReadResult RtfParser::Run() {
  for (;;) {
    RtfToken token = tokenizer_.Next();
    switch (token.kind) {
      case RtfTokenKind::kEnd:
        return Finish();  // unclosed: text so far
      case RtfTokenKind::kGroupStart:
        if (!StartGroup())
          return ReadResult::Failure("RTF groups nested deeper than " + std::to_string(max_depth_) +
                                     " levels");
        continue;
      case RtfTokenKind::kGroupEnd:
        if (!EndGroup()) return Finish();
        continue;
      default:
        break;
    }
    if (groups_.empty()) continue;  // before the document's first group
    bool first_in_group = group_just_started_;
    group_just_started_ = false;
    bool after_ignorable_mark = after_ignorable_mark_;
    after_ignorable_mark_ = false;
    switch (token.kind) {
      case RtfTokenKind::kControlWord:
        OnControlWord(token, after_ignorable_mark);
        break;
      case RtfTokenKind::kControlSymbol:
        OnControlSymbol(token.symbol, first_in_group);
        break;
      case RtfTokenKind::kHexByte:
        if (!SkipFallbackCharacter() && Visible())
          text().AppendCodePageByte(token.byte, CurrentCodePage());
        break;
      case RtfTokenKind::kText:
        OnText(token.text);
        break;
      case RtfTokenKind::kBinary:
        SkipFallbackCharacter();
        break;
      default:
        break;
    }
  }
}

ReadResult RtfParser::Finish() {
  std::string result = texts_[0].Finish();
  std::size_t main_bytes = result.size();
  for (std::size_t part = 1; part < texts_.size(); ++part) {
    AppendPart(result, texts_[part].Finish());
    // The main text reads as it does without the parts; only they may go over the budget.
    if (result.size() > main_bytes && result.size() > limits_.max_text_bytes)
      return ReadResult::Failure(TextTooLargeReason(limits_));
  }
  return ReadResult::Text(std::move(result));
}

bool RtfParser::StartGroup() {
  if (groups_.size() >= max_depth_) return false;
  groups_.push_back(groups_.empty() ? GroupState{} : groups_.back());
  started_ = true;
  group_just_started_ = true;
  after_ignorable_mark_ = false;
  fallback_left_ = 0;
  return true;
}

bool RtfParser::EndGroup() {
  fallback_left_ = 0;
  after_ignorable_mark_ = false;
  if (groups_.empty()) return !started_;
  // A part's group ends its paragraph: two headers or notes never run together.
  RtfPart part = groups_.back().part;
  if (groups_.size() >= 2 && part != groups_[groups_.size() - 2].part)
    texts_[static_cast<std::size_t>(part)].AppendUtf8("\r");
  groups_.pop_back();
  return !groups_.empty();
}

bool RtfParser::SkipFallbackCharacter() {
  if (fallback_left_ <= 0) return false;
  --fallback_left_;
  return true;
}

void RtfParser::OnControlWord(const RtfToken& token, bool after_ignorable_mark) {
  if (state().skip) {
    // Comments and shapes are written as optional destinations: {\*\annotation ...}.
    if (after_ignorable_mark && all_parts_ && !state().font_table) {
      RtfControl control = LookUpControlWord(token.name);
      if (control.action == RtfAction::kPartDestination ||
          control.action == RtfAction::kShapeFrame) {
        state().skip = false;
        Apply(control, token);
      }
    }
    return;  // pictures and the like: nothing inside matters
  }
  if (token.name != "u" && SkipFallbackCharacter()) return;
  RtfControl control = LookUpControlWord(token.name);
  if (state().font_table)
    ApplyInFontTable(control, token);
  else
    Apply(control, token);
}

void RtfParser::OnControlSymbol(char symbol, bool first_in_group) {
  if (state().skip || SkipFallbackCharacter()) return;
  RtfControl control = LookUpControlSymbol(symbol);
  // \* opening a group marks an optional destination; elsewhere some writers leave it in
  // formatting runs, whose text is still shown.
  if (control.action == RtfAction::kIgnorableMark) {
    state().skip = first_in_group;
    after_ignorable_mark_ = first_in_group;
  } else if (control.action == RtfAction::kEmit && Visible()) {
    text().AppendUtf8(control.text);
  }
}

void RtfParser::ApplyInFontTable(const RtfControl& control, const RtfToken& token) {
  switch (control.action) {
    case RtfAction::kSkipDestination:
      state().skip = true;
      break;
    case RtfAction::kFont:
      font_being_defined_ = token.parameter;
      break;
    case RtfAction::kFontCharset:
      fonts_[font_being_defined_].charset = token.parameter;
      break;
    case RtfAction::kFontCodePage:
      fonts_[font_being_defined_].code_page = token.parameter;
      break;
    default:
      break;
  }
}

void RtfParser::Apply(const RtfControl& control, const RtfToken& token) {
  GroupState& s = state();
  // Read without the parts, a part's group is passed over whole: what it says about the
  // document's fonts and code page may not change how the main text reads.
  if (IsDocumentSetting(control.action) && (s.part != RtfPart::kMain || s.shape_frame)) {
    if (control.action == RtfAction::kFontTable) s.skip = true;
    return;
  }
  switch (control.action) {
    case RtfAction::kIgnore:
    case RtfAction::kIgnorableMark:
    case RtfAction::kFontCharset:
    case RtfAction::kFontCodePage:
      break;
    case RtfAction::kSkipDestination:
      s.skip = true;
      break;
    case RtfAction::kFontTable:
      s.font_table = true;
      break;
    case RtfAction::kEmit:
      if (Visible()) text().AppendUtf8(control.text);
      break;
    case RtfAction::kPartDestination:
      if (all_parts_)
        StartPart(control.part);
      else
        s.skip = true;
      break;
    case RtfAction::kShapeFrame:
      if (all_parts_)
        s.shape_frame = true;
      else
        s.skip = true;
      break;
    case RtfAction::kEndnoteMark:
      if (s.part == RtfPart::kFootnotes) StartPart(RtfPart::kEndnotes);
      break;
    case RtfAction::kUnicode:
      if (Visible()) OnUnicode(token.parameter);
      fallback_left_ = s.unicode_skip;
      break;
    case RtfAction::kUnicodeSkipCount:
      s.unicode_skip = token.parameter > 0 ? token.parameter : 0;
      break;
    case RtfAction::kFont:
      s.font = token.parameter;
      break;
    case RtfAction::kDefaultFont:
      default_font_ = token.parameter;
      break;
    case RtfAction::kDocumentCodePage:
      if (control.code_page != 0)
        document_code_page_ = control.code_page;
      else if (token.parameter > 0)
        document_code_page_ = token.parameter;
      break;
    case RtfAction::kDeleted:
      s.deleted = !token.has_parameter || token.parameter != 0;
      break;
    case RtfAction::kHidden:
      s.hidden = !token.has_parameter || token.parameter != 0;
      break;
    case RtfAction::kPlain:
      s.deleted = false;
      s.hidden = false;
      s.font = -1;
      break;
  }
}

// The group and the groups inside it hold text of `part`, shown even inside a shape.
void RtfParser::StartPart(RtfPart part) {
  GroupState& s = state();
  s.part = part;
  s.shape_frame = false;
}

void RtfParser::OnUnicode(std::int32_t value) {
  // Values above 32767 are written as negative 16-bit numbers.
  if (value < 0) value += 0x10000;
  if (value < 0)
    text().AppendCodePoint(0xFFFD);
  else if (value <= 0xFFFF)
    text().AppendUtf16Unit(static_cast<std::uint16_t>(value));
  else
    text().AppendCodePoint(static_cast<char32_t>(value));
}

void RtfParser::OnText(std::string_view text) {
  if (fallback_left_ > 0) {
    std::size_t skipped =
        std::min<std::size_t>(static_cast<std::size_t>(fallback_left_), text.size());
    fallback_left_ -= static_cast<std::int32_t>(skipped);
    text.remove_prefix(skipped);
  }
  if (text.empty() || !Visible()) return;
  RtfTextBuilder& out = this->text();
  if (out.AwaitingTrailByte()) {
    out.AppendCodePageByte(static_cast<std::uint8_t>(text[0]), out.TrailByteCodePage());
    text.remove_prefix(1);
  }
  auto is_plain = [](unsigned char c) { return (c >= 0x20 && c < 0x80) || c == '\t'; };
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    while (j < text.size() && is_plain(static_cast<unsigned char>(text[j]))) ++j;
    if (j > i) out.AppendUtf8(text.substr(i, j - i));
    if (j == text.size()) break;
    auto byte = static_cast<std::uint8_t>(text[j++]);
    if (byte >= 0x80) {  // 8-bit text written without \'hh: in the current code page
      int code_page = CurrentCodePage();
      out.AppendCodePageByte(byte, code_page);
      if (out.AwaitingTrailByte() && j < text.size())
        out.AppendCodePageByte(static_cast<std::uint8_t>(text[j++]), code_page);
    }  // other control characters carry no text
    i = j;
  }
}

int RtfParser::CurrentCodePage() const {
  int font = groups_.back().font >= 0 ? groups_.back().font : default_font_;
  auto found = fonts_.find(font);
  if (found == fonts_.end()) return document_code_page_;
  if (found->second.code_page > 0) return found->second.code_page;
  if (found->second.charset >= 0)
    return CodePageOfCharset(found->second.charset, document_code_page_);
  return document_code_page_;
}

}  // namespace

ReadResult ReadRtf(std::string_view bytes, const ReadLimits& limits) {
  return RtfParser(bytes, limits).Run();
}

}  // namespace quillomar
