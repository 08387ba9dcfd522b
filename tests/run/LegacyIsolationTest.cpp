// SPDX-License-Identifier: GPL-3.0-or-later
// Old word-processor documents and Word 2 files read in a reader process give the text
// reading in this process gives: libwpd, libwps and libmwaw open no files and load no
// converters, so they need nothing before the sandbox closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SharedCorpus.h"
#include "readers/DocumentReader.h"
#include "readers/PinnedOutcome.h"
#include "readers/legacy/WriteDocumentWriter.h"
#include "readers/word/Word2DocumentWriter.h"
#include "run/ReaderPool.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

using testing::FileBytes;

void ExpectSameTextBothWays(ReaderPool& pool, const std::string& bytes, const std::string& name) {
  for (DocumentParts parts : {DocumentParts::kMain, DocumentParts::kAll}) {
    ReadLimits limits;
    limits.parts = parts;
    ReadResult expected = ReadDocumentBytes(bytes, limits);
    ReadResult isolated = pool.ReadBytes(bytes, parts);
    EXPECT_EQ(isolated.failure, expected.failure) << name;
    EXPECT_EQ(isolated.text, expected.text) << name;
  }
}

TEST(ReaderPool, OldWordProcessorDocumentsReadAsInProcess) {
  ReaderPool pool(QUILLOMAR_READER, ReaderLimits{}, ReaderPrograms::kByFamily);
  testing::Word2TestDocument word2;
  word2.main = "Call +1 555 0100\r\n";
  word2.headers = "Head 555 0111\r\n";
  word2.pieces = 2;
  ExpectSameTextBothWays(pool, word2.Build(), "Word 2");
  ExpectSameTextBothWays(pool, testing::WriteTestDocument("Caf\xE9 +1 555 0100\r\n"), "Write");

  for (const char* folder : {"word2", "legacy"})
    for (const auto& entry : fs::directory_iterator(fs::path(QUILLOMAR_FIXTURES) / folder))
      if (entry.path().extension() != ".txt")
        ExpectSameTextBothWays(pool, FileBytes(entry.path()), entry.path().filename().string());

  const fs::path corpus = testing::SharedCorpus() / "legacy";
  QUILLOMAR_NEEDS_CORPUS(corpus);
  for (const auto& entry : fs::directory_iterator(corpus))
    ExpectSameTextBothWays(pool, FileBytes(entry.path()), entry.path().filename().string());
}

}  // namespace
}  // namespace quillomar
