// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/word/WordCharacterRuns.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "readers/compound/WordBytes.h"

namespace quillomar::word {
namespace {

constexpr std::size_t kPageBytes = 512;

// Word 97 and later: two-byte property codes whose top three bits give the operand size.
constexpr std::uint16_t kSprmDeleted = 0x0800;  // sprmCFRMarkDel
constexpr std::uint16_t kSprmSymbol = 0x6A09;   // sprmCSymbol: font, character
// Word 6/95: one-byte codes with sizes from a table.
constexpr std::uint8_t kSprm6Deleted = 65;  // sprmCFStrikeRM
// Word 1.x/2.0 store no codes but the first bytes of the properties themselves.
constexpr std::uint8_t kWord2DeletedBit = 0x04;  // fRMarkDel, in the first byte

// A toggle operand: 0 off, 1 on, 0x80 as the style (taken as off), 0x81 against the style.
bool ToggleIsOn(std::uint8_t operand) {
  return operand == 1 || operand == 0x81;
}

struct Properties {
  bool deleted = false;
  char16_t symbol = 0;
};

Properties ParseWord97Properties(std::string_view grpprl) {
  Properties props;
  std::size_t at = 0;
  while (auto code = ReadU16(grpprl, at)) {
    at += 2;
    std::size_t size = 0;
    switch (*code >> 13) {
      case 0:
      case 1:
        size = 1;
        break;
      case 2:
      case 4:
      case 5:
        size = 2;
        break;
      case 3:
        size = 4;
        break;
      case 7:
        size = 3;
        break;
      default:
        size = 1 + ReadU8(grpprl, at).value_or(0);
        break;  // counted operand
    }
    if (!HasBytes(grpprl, at, size)) break;
    if (*code == kSprmDeleted) props.deleted = ToggleIsOn(*ReadU8(grpprl, at));
    if (*code == kSprmSymbol) props.symbol = static_cast<char16_t>(*ReadU16(grpprl, at + 2));
    at += size;
  }
  return props;
}

// Operand sizes of the Word 6/95 character codes (65-118); -1 marks a counted operand,
// 0 an unknown code, after which the rest of the group cannot be read.
constexpr int Word6OperandSize(std::uint8_t code) {
  constexpr std::array<signed char, 54> kSizes{
      1, 1,  1,  -1, 2, 4,  1,  2, 3,  -1, 1,  0,  0, 0,  -1,  // 65-79
      2, -1, -1, 0,  0, 1,  1,  1, 1,  1,  1,  1,  1, 2,  1,   // 80-94
      3, 2,  2,  1,  2, 1,  2,  1, -1, 1,  -1, -1, 2, -1, 2,   // 95-109
      2, 2,  2,  -1, 0, -1, -1, 1, 1};                         // 110-118
  if (code < 65 || code > 118) return 0;
  return kSizes[code - 65];
}

Properties ParseWord6Properties(std::string_view grpprl) {
  Properties props;
  std::size_t at = 0;
  while (auto code = ReadU8(grpprl, at)) {
    ++at;
    if (*code == 83) continue;  // sprmCPlain has no operand
    int size = Word6OperandSize(*code);
    if (size == 0) break;
    std::size_t operand_at = at;
    std::size_t operand_size = static_cast<std::size_t>(size);
    if (size < 0) {
      operand_size = ReadU8(grpprl, at).value_or(0);
      operand_at = at + 1;
    }
    if (!HasBytes(grpprl, operand_at, operand_size)) break;
    if (*code == kSprm6Deleted) props.deleted = ToggleIsOn(*ReadU8(grpprl, operand_at));
    at = operand_at + operand_size;
  }
  return props;
}

// Word 1.x/2.0: the properties' leading bytes; only deletion changes the text (their
// symbols are stored as the characters shown).
Properties ParseWord2Properties(std::string_view chpx) {
  Properties props;
  props.deleted = !chpx.empty() && (static_cast<unsigned char>(chpx[0]) & kWord2DeletedBit);
  return props;
}

Properties ParseProperties(std::string_view chpx, const Fib& fib) {
  if (fib.word2) return ParseWord2Properties(chpx);
  return fib.word6 ? ParseWord6Properties(chpx) : ParseWord97Properties(chpx);
}

// Adds the text-changing runs of one 512-byte page of character properties.
void ReadPage(std::string_view page, const Fib& fib, std::vector<CharacterRun>& runs) {
  std::size_t run_count = static_cast<unsigned char>(page[kPageBytes - 1]);
  std::size_t offsets_at = 4 * (run_count + 1);
  if (run_count == 0 || offsets_at + run_count > kPageBytes - 1) return;
  for (std::size_t i = 0; i < run_count; ++i) {
    std::size_t props_at = 2 * std::size_t{static_cast<unsigned char>(page[offsets_at + i])};
    if (props_at == 0) continue;  // default properties
    auto size = ReadU8(page, props_at);
    auto grpprl = size ? Slice(page, props_at + 1, *size) : std::nullopt;
    if (!grpprl) continue;
    Properties props = ParseProperties(*grpprl, fib);
    if (!props.deleted && props.symbol == 0) continue;
    std::uint32_t begin = *ReadU32(page, 4 * i), end = *ReadU32(page, 4 * (i + 1));
    if (begin < end) runs.push_back({begin, end, props.deleted, props.symbol});
  }
}

// Keeps runs sorted and disjoint: where two overlap, the later one is cut to start after.
void SortAndSeparate(std::vector<CharacterRun>& runs) {
  std::sort(runs.begin(), runs.end(),
            [](const CharacterRun& a, const CharacterRun& b) { return a.begin < b.begin; });
  std::vector<CharacterRun> separate;
  separate.reserve(runs.size());
  for (CharacterRun run : runs) {
    if (!separate.empty() && run.begin < separate.back().end) run.begin = separate.back().end;
    if (run.begin < run.end) separate.push_back(run);
  }
  runs = std::move(separate);
}

}  // namespace

std::vector<CharacterRun> FindTextChangingRuns(const Fib& fib, std::string_view word_document,
                                               std::string_view plcf_stream) {
  std::vector<CharacterRun> runs;
  auto plcf = Slice(plcf_stream, fib.plcf_bte_chpx.fc, fib.plcf_bte_chpx.lcb);
  std::size_t page_number_bytes = fib.word6 ? 2 : 4;
  if (!plcf || plcf->size() < 4 + 4 + page_number_bytes) return runs;
  std::size_t count = (plcf->size() - 4) / (4 + page_number_bytes);
  std::size_t numbers_at = 4 * (count + 1);
  std::unordered_set<std::uint32_t> pages_read;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = numbers_at + page_number_bytes * i;
    std::uint32_t page_number = fib.word6 ? *ReadU16(*plcf, at) : (*ReadU32(*plcf, at) & 0x3FFFFF);
    if (!pages_read.insert(page_number).second) continue;
    if (auto page = Slice(word_document, std::uint64_t{page_number} * kPageBytes, kPageBytes))
      ReadPage(*page, fib, runs);
  }
  SortAndSeparate(runs);
  return runs;
}

}  // namespace quillomar::word
