// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/WordBinaryReader.h"

#include <string>

#include "readers/WordBytes.h"
#include "readers/WordCharacterRuns.h"
#include "readers/WordCodePage.h"
#include "readers/WordFib.h"
#include "readers/WordMainText.h"

namespace quillomar {
namespace {

// Turns a stream status into a one-line reason that names the stream; kDamaged and any other
// status are reported as unreadable.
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

// Where the text is: through the piece table, or in one stretch from fc_min when the
// document was saved without one.
std::string FindPieces(const word::Fib& fib, std::string_view table,
                       std::vector<word::Piece>& pieces) {
  // A CLX with bytes is always used for Word 97 and later, but for Word 6/95 only when fib.complex
  // is set; otherwise the text is one piece of ccp_text characters starting at fc_min.
  bool has_piece_table = fib.clx.lcb > 0 && (!fib.word6 || fib.complex);
  if (!has_piece_table) {
    pieces.push_back(word::ContiguousPiece(fib.fc_min, fib.ccp_text, fib.word6_wide));
    return {};
  }
  // Slice gives nothing when fc and lcb do not lie inside the table stream, and the read then ends
  // with a reason.
  auto clx = word::Slice(table, fib.clx.fc, fib.clx.lcb);
  if (!clx) return "damaged document: piece table points outside its stream";
  // In Word 97 and later each piece flags its own width; all Word 6/95 pieces share one width,
  // which is 16-bit when word6_wide is set.
  auto width = !fib.word6       ? word::PieceWidth::kFlagged
               : fib.word6_wide ? word::PieceWidth::kAll16
                                : word::PieceWidth::kAll8;
  return word::ParsePieceTable(*clx, width, pieces);
}

}  // namespace

ReadResult ReadWordBinary(const CompoundFile& file, std::size_t max_stream_bytes,
                          const ReadLimits& limits) {
  std::string word_document;
  // A missing, oversized or unreadable stream ends the read, and the reason names that stream.
  auto status = file.ReadStream("WordDocument", max_stream_bytes, word_document);
  if (status != CompoundFile::StreamStatus::kRead)
    return ReadResult::Failure(StreamFailure(status, "WordDocument"));

  word::Fib fib;
  if (std::string failure = word::ParseFib(word_document, fib); !failure.empty())
    return ReadResult::Failure(failure);

  // Word 97 and later keep their tables in a stream of their own.
  std::string table_stream;
  // Word 6/95 keep their tables in the WordDocument stream itself, so `table` starts as a view of
  // it; the view must not outlive word_document or table_stream.
  std::string_view table = word_document;
  if (!fib.word6) {
    // The FIB flag picks which of the two table streams holds this document's tables.
    std::string name = fib.table_stream_1 ? "1Table" : "0Table";
    status = file.ReadStream(name.c_str(), max_stream_bytes, table_stream);
    if (status != CompoundFile::StreamStatus::kRead)
      return ReadResult::Failure(StreamFailure(status, name));
    table = table_stream;
  }

  word::MainTextSource source;
  source.word_document = word_document;
  source.ccp_text = fib.ccp_text;
  // Field nesting is limited by the same depth limit that bounds other nesting.
  source.max_field_depth = limits.max_nesting_depth;
  if (std::string failure = FindPieces(fib, table, source.pieces); !failure.empty())
    return ReadResult::Failure(failure);
  source.runs = word::FindTextChangingRuns(fib, word_document, table);
  // Only Word 6/95 text takes its code page from the document; later versions are given 0.
  source.code_page = fib.word6 ? word::Word6CodePage(fib, word_document) : 0;
  return word::BuildMainText(source);
}

}  // namespace quillomar
