// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/word/Word2Fib.h"

#include "readers/ReadResult.h"
#include "readers/compound/WordBytes.h"
#include "readers/word/WordCodePage.h"

namespace quillomar::word {
namespace {

constexpr std::uint16_t kFlagComplex = 0x0004;
constexpr std::uint16_t kFlagEncrypted = 0x0100;
constexpr std::size_t kPairsAt = 0x58;  // the first offset/length pair
constexpr std::size_t kPairBytes = 6;   // a 32-bit offset, a 16-bit length

// Where the pairs this reader uses sit, counted from the first. Word 1.x lacks two of
// the printer pairs before the piece table's, so its piece table comes two pairs earlier.
constexpr std::size_t kHeadersPair = 11;
constexpr std::size_t kCharacterPagesPair = 12;
constexpr std::size_t kWord2PieceTablePair = 33;
constexpr std::size_t kWord1PieceTablePair = 31;

FcLcb Pair(std::string_view block, std::size_t index) {
  std::size_t at = kPairsAt + kPairBytes * index;
  return {*ReadU32(block, at), *ReadU16(block, at + 4)};
}

}  // namespace

std::string ParseWord2Fib(std::string_view file, Fib& fib) {
  constexpr std::size_t kBlockBytes = kPairsAt + kPairBytes * (kWord2PieceTablePair + 1);
  if (!HasBytes(file, 0, kBlockBytes))
    return "damaged document: Word file information block is cut short";
  const std::uint16_t ident = *ReadU16(file, 0);
  const std::uint16_t flags = *ReadU16(file, 10);
  fib.word2 = true;
  fib.word6 = true;  // 8-bit text, pieces at plain offsets, tables in the one stream
  fib.n_fib = *ReadU16(file, 2);
  fib.lid = *ReadU16(file, 6);
  fib.complex = flags & kFlagComplex;
  fib.encrypted = flags & kFlagEncrypted;
  if (fib.encrypted) return kEncryptedReason;
  fib.character_set = *ReadU16(file, 0x14);
  fib.fc_min = *ReadU32(file, 0x18);
  fib.fc_mac = *ReadU32(file, 0x1C);
  fib.ccp_text = *ReadU32(file, 0x34);
  // Footnotes, headers, macros and annotations; the later sub-documents did not exist.
  for (std::size_t i = 0; i < 4; ++i) fib.ccp_sub_documents[i] = *ReadU32(file, 0x38 + 4 * i);
  fib.plcf_hdd = Pair(file, kHeadersPair);
  fib.plcf_bte_chpx = Pair(file, kCharacterPagesPair);
  fib.clx = Pair(file, ident == kWord1Ident ? kWord1PieceTablePair : kWord2PieceTablePair);
  return {};
}

int Word2CodePage(const Fib& fib) {
  if (fib.character_set == 256) return 10000;  // Mac Roman
  if (fib.character_set != 0)
    if (int code_page = CodePageOfCharacterSet(fib.character_set)) return code_page;
  // Before Word 2.0 the language field held a country number, below 999, not a language.
  return fib.lid >= 999 ? CodePageOfLanguage(fib.lid) : 1252;
}

}  // namespace quillomar::word
