// SPDX-License-Identifier: GPL-3.0-or-later
// The file information block at the start of a Word binary document's WordDocument
// stream: which Word wrote it, whether it is encrypted, and where its text and tables are.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillomar::word {

// An offset and a length of a structure, in the table stream (Word 97 and later) or in
// the WordDocument stream (Word 6/95).
struct FcLcb {
  std::uint32_t fc = 0;
  std::uint32_t lcb = 0;
};

// The stories that follow the main text in the document's character positions, in the
// order they are stored there.
enum class SubDocument {
  kFootnotes,
  kHeaders,  // headers, footers and the note separators
  kMacros,   // Word 6/95 only; empty in later versions
  kComments,
  kEndnotes,
  kTextBoxes,
  kHeaderTextBoxes,
};
constexpr std::size_t kSubDocumentCount = 7;

struct Fib {
  bool word2 = false;       // Word for Windows 1.x/2.0: read as Word 6, but for their CHPX
  bool word6 = false;       // Word 6.0/95: no separate table stream, 8-bit text...
  bool word6_wide = false;  // ...except in Far East editions that store 16-bit text
  std::uint16_t n_fib = 0;
  std::uint16_t lid = 0;            // language of the program that saved the document
  std::uint16_t character_set = 0;  // Word 6/95: 0 Windows ANSI, 256 Macintosh
  bool complex = false;             // fast-saved: the text is only reachable through pieces
  bool encrypted = false;
  bool table_stream_1 = false;  // "1Table" rather than "0Table"
  std::uint32_t fc_min = 0;     // where contiguous text starts
  std::uint32_t fc_mac = 0;     // Word 6/95: where it ends
  std::uint32_t ccp_text = 0;   // characters of the main text
  // Characters of each sub-document, by SubDocument; as stored, so untrusted.
  std::array<std::uint32_t, kSubDocumentCount> ccp_sub_documents{};
  FcLcb clx;            // piece table
  FcLcb plcf_bte_chpx;  // character property pages
  FcLcb sttbf_ffn;      // font table
  FcLcb plcf_hdd;       // where each header, footer and note separator starts
};

// Parses the block; returns an empty string on success, else the reason it cannot be read.
std::string ParseFib(std::string_view word_document, Fib& fib);

}  // namespace quillomar::word
