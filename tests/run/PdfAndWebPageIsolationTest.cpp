// SPDX-License-Identifier: GPL-3.0-or-later
// PDF documents and web pages read in a reader process give the text reading in this
// process gives: poppler's and gumbo's first-use set-up happened before the sandbox
// closed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SharedCorpus.h"
#include "readers/DocumentReader.h"
#include "readers/PinnedOutcome.h"
#include "readers/pdf/TextPdf.h"
#include "run/ReaderPool.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

using testing::FileBytes;
using testing::OutcomeOf;
using testing::PinnedOutcome;

TEST(ReaderPool, PdfAndWebPagesReadAsInProcess) {
  ReaderPool pool(QUILLOMAR_READER, ReaderLimits{});
  const std::string documents[] = {
      MakeTextPdf({{{72, 72, 12, "Call 212-"}, {72, 86, 12, "555-0147"}}}),
      "<html><meta charset=shift_jis><p>\x93\x64\x98\x62 03-1234-5678",
      "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=b\r\n\r\n--b\r\n"
      "Content-Type: text/html; charset=windows-1251\r\n\r\n<p>\xD2\xE5\xEB. 555</p>\r\n--b--\r\n",
  };
  for (const std::string& bytes : documents) {
    ReadResult isolated = pool.ReadBytes(bytes);
    EXPECT_TRUE(isolated.ok()) << isolated.failure;
    EXPECT_EQ(isolated.text, ReadDocumentBytes(bytes).text);
  }
  EXPECT_EQ(pool.ReadBytes(documents[0]).text, "Call 212-555-0147\r");

  // Documents in other code pages make glibc load and unload converters; one that a
  // later document needs (poppler's UTF-16) must stay loaded, for the sandbox refuses
  // its file.
  for (int code_page : {1250, 1251, 1253, 1254, 1255, 1257}) {
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg" + std::to_string(code_page) + " \\'d2 555 0100}";
    EXPECT_EQ(pool.ReadBytes(rtf).text, ReadDocumentBytes(rtf).text) << code_page;
  }
  EXPECT_EQ(pool.ReadBytes(documents[0]).text, "Call 212-555-0147\r");

  // A long document's pages do not pile up in a reader's memory: a thousand pages fit in
  // 192 MiB, about 80 of which the reader needs for itself, as ten thousand fit in the
  // usual 1 GiB (about 100 KiB a page either way). The time budget is made generous: this
  // checks memory, and a sanitizer build on a busy machine is slow.
  ReaderLimits small;
  small.max_memory = std::size_t{192} << 20;
  small.timeout = std::chrono::seconds(500);
  ReaderPool long_pool(QUILLOMAR_READER, small);
  std::vector<PdfPageLines> pages(1000, {{72, 72, 12, "555 0123"}});
  ReadResult long_document = long_pool.ReadBytes(MakeTextPdf(pages));
  ASSERT_TRUE(long_document.ok()) << long_document.failure;
  EXPECT_EQ(long_document.text.size(), pages.size() * std::string("555 0123\r").size());

  // The family's own programs too (a run of one document).
  ReaderPool by_family(QUILLOMAR_READER, ReaderLimits{}, ReaderPrograms::kByFamily);
  const fs::path corpus = testing::SharedCorpus() / "pdf-html";
  QUILLOMAR_NEEDS_CORPUS(corpus);
  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (entry.path().extension() == ".tsv") continue;
    const std::string bytes = FileBytes(entry.path());
    ReadResult expected = ReadDocumentBytes(bytes);
    for (ReaderPool* readers : {&pool, &by_family}) {
      ReadResult isolated = readers->ReadBytes(bytes);
      EXPECT_EQ(isolated.failure, expected.failure) << entry.path();
      EXPECT_EQ(isolated.text, expected.text) << entry.path();
    }
  }
}

// Text in fonts a PDF names but does not hold: poppler reads CMaps and CID encodings of
// poppler-data as a page needs them (served to the sandboxed reader from descriptors
// opened before its filter), and looks fonts up through fontconfig. Both ways give the
// pinned text, so the equality is not that of two failures.
TEST(ReaderPool, PdfsInFontsTheyDoNotHoldReadAsInProcess) {
  ReaderPool pool(QUILLOMAR_READER, ReaderLimits{});
  ReaderPool by_family(QUILLOMAR_READER, ReaderLimits{}, ReaderPrograms::kByFamily);
  int documents = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLOMAR_FIXTURES) / "pdf-fonts")) {
    if (entry.path().extension() != ".pdf") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string bytes = FileBytes(entry.path());
    EXPECT_EQ(OutcomeOf(ReadDocumentBytes(bytes)), PinnedOutcome(entry.path()));
    EXPECT_EQ(OutcomeOf(pool.ReadBytes(bytes)), PinnedOutcome(entry.path()));
    EXPECT_EQ(OutcomeOf(by_family.ReadBytes(bytes)), PinnedOutcome(entry.path()));
    ++documents;
  }
  EXPECT_EQ(documents, 5);
}

}  // namespace
}  // namespace quillomar
