// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/word/WordBinaryReader.h"

#include <algorithm>
#include <string>

#include "readers/compound/WordBytes.h"
#include "readers/word/WordCharacterRuns.h"
#include "readers/word/WordCodePage.h"
#include "readers/word/WordFib.h"
#include "readers/word/WordMainText.h"
#include "readers/word/WordStories.h"

namespace quillomar {
namespace {

std::string StreamFailure(CompoundFile::StreamStatus status, const std::string& name) {
  switch (status) {
    case CompoundFile::StreamStatus::kMissing:
      return "damaged document: no " + name + " stream";
    case CompoundFile::StreamStatus::kTooLarge:
      return "damaged document: " + name + " stream too large";
    default:
      return "damaged document: " + name + " stream unreadable";
  }
}

// How many characters the text stored in one stretch holds: the main text, and with every
// part the sub-documents after it as far as the stream holds them.
std::uint32_t ContiguousCharacters(const word::Fib& fib, std::size_t stream_bytes,
                                   DocumentParts parts) {
  if (parts == DocumentParts::kMain) return fib.ccp_text;
  // The text ends at fc_mac when that is plausible; the structures after it are no text.
  std::uint64_t text_end =
      fib.fc_mac > fib.fc_min ? std::min<std::uint64_t>(fib.fc_mac, stream_bytes) : stream_bytes;
  std::uint64_t stored = fib.fc_min < text_end ? text_end - fib.fc_min : 0;
  std::uint64_t available = stored / (fib.word6_wide ? 2 : 1);
  std::uint64_t wanted = std::min(word::AllStoriesCharacters(fib), available);
  return static_cast<std::uint32_t>(std::max<std::uint64_t>(fib.ccp_text, wanted));
}

// Where the text is: through the piece table, or in one stretch from fc_min when the
// document was saved without one.
std::string FindPieces(const word::Fib& fib, std::string_view word_document, std::string_view table,
                       DocumentParts parts, std::vector<word::Piece>& pieces) {
  bool has_piece_table = fib.clx.lcb > 0 && (!fib.word6 || fib.complex);
  if (!has_piece_table) {
    pieces.push_back(word::ContiguousPiece(
        fib.fc_min, ContiguousCharacters(fib, word_document.size(), parts), fib.word6_wide));
    return {};
  }
  auto clx = word::Slice(table, fib.clx.fc, fib.clx.lcb);
  if (!clx) return "damaged document: piece table points outside its stream";
  auto width = !fib.word6       ? word::PieceWidth::kFlagged
               : fib.word6_wide ? word::PieceWidth::kAll16
                                : word::PieceWidth::kAll8;
  return word::ParsePieceTable(*clx, width, pieces);
}

}  // namespace

ReadResult ReadWordBinary(const CompoundFile& file, std::size_t max_stream_bytes,
                          const ReadLimits& limits) {
  std::string word_document;
  auto status = file.ReadStream("WordDocument", max_stream_bytes, word_document);
  if (status != CompoundFile::StreamStatus::kRead)
    return ReadResult::Failure(StreamFailure(status, "WordDocument"));

  word::Fib fib;
  if (std::string failure = word::ParseFib(word_document, fib); !failure.empty())
    return ReadResult::Failure(failure);

  // Word 97 and later keep their tables in a stream of their own.
  std::string table_stream;
  std::string_view table = word_document;
  if (!fib.word6) {
    std::string name = fib.table_stream_1 ? "1Table" : "0Table";
    status = file.ReadStream(name.c_str(), max_stream_bytes, table_stream);
    if (status != CompoundFile::StreamStatus::kRead)
      return ReadResult::Failure(StreamFailure(status, name));
    table = table_stream;
  }

  word::MainTextSource source;
  source.word_document = word_document;
  source.ccp_text = fib.ccp_text;
  source.max_field_depth = limits.max_nesting_depth;
  if (std::string failure = FindPieces(fib, word_document, table, limits.parts, source.pieces);
      !failure.empty())
    return ReadResult::Failure(failure);
  source.runs = word::FindTextChangingRuns(fib, word_document, table);
  source.code_page = fib.word6 ? word::Word6CodePage(fib, word_document) : 0;
  if (limits.parts == DocumentParts::kAll) return word::BuildAllStories(source, fib, table);
  return word::BuildMainText(source);
}

}  // namespace quillomar
