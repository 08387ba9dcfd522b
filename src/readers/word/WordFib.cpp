// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/word/WordFib.h"

#include "readers/ReadResult.h"
#include "readers/compound/WordBytes.h"

namespace quillomar::word {
namespace {

constexpr std::uint16_t kFlagComplex = 0x0004;
constexpr std::uint16_t kFlagEncrypted = 0x0100;
constexpr std::uint16_t kFlagTableStream1 = 0x0200;
constexpr std::uint16_t kFlagExtendedCharacters = 0x1000;

// Word 6.0/95 keeps its fields at fixed offsets.
std::string ParseWord6(std::string_view block, Fib& fib) {
  if (!HasBytes(block, 0, 0x168))
    return "damaged document: Word file information block is cut short";
  fib.character_set = *ReadU16(block, 0x14);
  fib.fc_min = *ReadU32(block, 0x18);
  fib.fc_mac = *ReadU32(block, 0x1C);
  fib.ccp_text = *ReadU32(block, 0x34);
  for (std::size_t i = 0; i < kSubDocumentCount; ++i)
    fib.ccp_sub_documents[i] = *ReadU32(block, 0x38 + 4 * i);
  fib.plcf_hdd = {*ReadU32(block, 0xB0), *ReadU32(block, 0xB4)};
  fib.plcf_bte_chpx = {*ReadU32(block, 0xB8), *ReadU32(block, 0xBC)};
  fib.sttbf_ffn = {*ReadU32(block, 0xD0), *ReadU32(block, 0xD4)};
  fib.clx = {*ReadU32(block, 0x160), *ReadU32(block, 0x164)};
  return {};
}

// Word 97 and later: after a fixed base come three arrays, each preceded by its count.
std::string ParseWord97(std::string_view block, Fib& fib) {
  const char* cut_short = "damaged document: Word file information block is cut short";
  auto word_count = ReadU16(block, 32);
  if (!word_count) return cut_short;
  std::size_t long_count_at = 34 + 2 * std::size_t{*word_count};
  auto long_count = ReadU16(block, long_count_at);
  if (!long_count || *long_count < 4) return cut_short;
  std::size_t longs_at = long_count_at + 2;
  fib.fc_min = *ReadU32(block, 24);
  auto ccp_text = ReadU32(block, longs_at + 12);
  std::size_t pair_count_at = longs_at + 4 * std::size_t{*long_count};
  auto pair_count = ReadU16(block, pair_count_at);
  if (!ccp_text || !pair_count || *pair_count < 34) return cut_short;
  fib.ccp_text = *ccp_text;
  // The sub-document counts follow ccpText; a block too short for them has none.
  for (std::size_t i = 0; i < kSubDocumentCount && 4 + i < *long_count; ++i)
    fib.ccp_sub_documents[i] = ReadU32(block, longs_at + 16 + 4 * i).value_or(0);
  std::size_t pairs_at = pair_count_at + 2;
  auto pair = [&](std::size_t index) -> FcLcb {
    auto fc = ReadU32(block, pairs_at + 8 * index);
    auto lcb = ReadU32(block, pairs_at + 8 * index + 4);
    return fc && lcb ? FcLcb{*fc, *lcb} : FcLcb{};
  };
  fib.plcf_hdd = pair(11);
  fib.plcf_bte_chpx = pair(12);
  fib.sttbf_ffn = pair(15);
  fib.clx = pair(33);
  return {};
}

}  // namespace

std::string ParseFib(std::string_view block, Fib& fib) {
  auto ident = ReadU16(block, 0);
  auto n_fib = ReadU16(block, 2);
  auto flags = ReadU16(block, 10);
  if (!ident || !n_fib || !flags)
    return "damaged document: Word file information block is cut short";
  // Word 6/95 and later all begin 0xA5DC or 0xA5EC; Far East editions of Word 6/95 use
  // their own identifiers in the same family.
  if ((*ident >> 8) != 0xA5 && (*ident >> 8) != 0xA6)
    return "damaged document: no Word file information block";
  fib.n_fib = *n_fib;
  fib.lid = ReadU16(block, 6).value_or(0);
  fib.complex = *flags & kFlagComplex;
  fib.encrypted = *flags & kFlagEncrypted;
  fib.table_stream_1 = *flags & kFlagTableStream1;
  if (fib.n_fib < 101) return "Word 2.0 document: not supported";
  fib.word6 = fib.n_fib <= 105;
  // Word 97 always sets this flag; in Word 6/95 it marks 16-bit text.
  fib.word6_wide = fib.word6 && (*flags & kFlagExtendedCharacters);
  if (fib.encrypted) return kEncryptedReason;
  return fib.word6 ? ParseWord6(block, fib) : ParseWord97(block, fib);
}

}  // namespace quillomar::word
