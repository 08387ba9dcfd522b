// SPDX-License-Identifier: GPL-3.0-or-later
// Word for Windows 1.x and 2.0 documents: files of their own, not compound files, whose
// text lies in the file from fc_min, or in pieces when the file was fast-saved.
#include "readers/FormatReaders.h"

#include <algorithm>
#include <string>
#include <vector>

#include "readers/compound/WordBytes.h"
#include "readers/word/Word2Fib.h"
#include "readers/word/WordCharacterRuns.h"
#include "readers/word/WordMainText.h"
#include "readers/word/WordPieceTable.h"
#include "readers/word/WordStories.h"

namespace quillomar {
namespace {

// The characters stored from fc_min: the main text, and with every part the
// sub-documents after it, as far as the file holds them (it ends at fc_mac when that
// is plausible: the structures after it are no text).
std::uint64_t ContiguousCharacters(const word::Fib& fib, std::size_t file_bytes,
                                   DocumentParts parts) {
  std::uint64_t text_end =
      fib.fc_mac > fib.fc_min ? std::min<std::uint64_t>(fib.fc_mac, file_bytes) : file_bytes;
  std::uint64_t stored = fib.fc_min < text_end ? text_end - fib.fc_min : 0;
  std::uint64_t wanted =
      parts == DocumentParts::kMain ? fib.ccp_text : word::AllStoriesCharacters(fib);
  return std::min(wanted, stored);
}

std::string FindPieces(const word::Fib& fib, std::string_view file, DocumentParts parts,
                       std::vector<word::Piece>& pieces) {
  if (!fib.complex || fib.clx.lcb == 0) {
    if (!word::Slice(file, fib.fc_min, fib.ccp_text))
      return "damaged document: the text runs past the end of the file";
    auto characters =
        std::max<std::uint64_t>(fib.ccp_text, ContiguousCharacters(fib, file.size(), parts));
    pieces.push_back(
        word::ContiguousPiece(fib.fc_min, static_cast<std::uint32_t>(characters), false));
    return {};
  }
  auto clx = word::Slice(file, fib.clx.fc, fib.clx.lcb);
  if (!clx) return "damaged document: piece table runs past the end of the file";
  return word::ParsePieceTable(*clx, word::PieceWidth::kAll8, pieces);
}

}  // namespace

ReadResult ReadWord2(std::string_view bytes, const ReadLimits& limits) {
  word::Fib fib;
  if (std::string failure = word::ParseWord2Fib(bytes, fib); !failure.empty())
    return ReadResult::Failure(failure);
  word::MainTextSource source;
  source.word_document = bytes;
  source.ccp_text = fib.ccp_text;
  source.max_field_depth = limits.max_nesting_depth;
  source.cr_lf_paragraphs = true;
  source.code_page = word::Word2CodePage(fib);
  source.runs = word::FindTextChangingRuns(fib, bytes, bytes);  // deleted text
  if (std::string failure = FindPieces(fib, bytes, limits.parts, source.pieces); !failure.empty())
    return ReadResult::Failure(failure);
  ReadResult result = limits.parts == DocumentParts::kAll
                          ? word::BuildAllStories(source, fib, bytes)
                          : word::BuildMainText(source);
  if (result.ok() && result.text.size() > limits.max_text_bytes)
    return ReadResult::Failure(TextTooLargeReason(limits));
  return result;
}

}  // namespace quillomar
