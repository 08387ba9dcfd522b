// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/text/PlainTextReader.h"

#include <gtest/gtest.h>

#include "readers/DocumentReader.h"

namespace quillomar {
namespace {

// The bytes as read and the UTF-8 text expected from them.
struct TextCase {
  std::string bytes, text;
};

TEST(PlainTextReader, DecodesEncodingsAndEndsEveryLineWithCr) {
  // CRLF, LF and a lone CR each become one CR; the UTF-8 byte order mark goes; bytes that are not
  // UTF-8 are read as Windows-1252; the UTF-16 cases are chosen by their byte order marks, and an
  // unpaired surrogate half becomes U+FFFD.
  const TextCase cases[] = {
      {"a\r\nb\nc\rd", "a\rb\rc\rd"},
      {"\xEF\xBB\xBF"
       "caf\xC3\xA9\n",
       "caf\xC3\xA9\r"},
      {"caf\xE9 \x80 5551234", "caf\xC3\xA9 \xE2\x82\xAC 5551234"},  // Windows-1252
      {std::string("\xFF\xFE"
                   "5\0"
                   "5\0\r\0\n\0\xAC\x20",
                   12),
       "55\r\xE2\x82\xAC"},
      {std::string("\xFE\xFF\0"
                   "5\xD8\x3D\xDE\x00\xD8\x00",
                   10),
       "5\xF0\x9F\x98\x80\xEF\xBF\xBD"},
      {"\r\n\r\n", "\r\r"},
  };
  for (const TextCase& c : cases) {
    ReadResult result = ReadPlainText(c.bytes);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.text, c.text) << c.bytes;
  }
}

TEST(DocumentReader, FindsRtfAfterAByteOrderMarkOrBlankLines) {
  // A byte order mark or leading blank lines and spaces before "{\rtf" still choose the RTF
  // reader.
  for (const char* rtf : {"\xEF\xBB\xBF{\\rtf1 call 5551234}", "\r\n  {\\rtf1 call 5551234}"}) {
    ReadResult result = ReadDocumentBytes(rtf);
    ASSERT_TRUE(result.ok()) << result.failure;
    EXPECT_EQ(result.text, "call 5551234") << rtf;
  }
}

TEST(DocumentReader, RefusesWhatIsNotADocumentWithAReason) {
  // A known signature names the refusal; "%PDF-1.7" alone is taken as a damaged PDF, and a NUL
  // byte in otherwise unknown bytes marks it as binary.
  EXPECT_EQ(ReadDocumentBytes("").failure, "empty file");
  EXPECT_EQ(ReadDocumentBytes("\x89PNG\r\n\x1a\n").failure, "PNG image");
  EXPECT_EQ(ReadDocumentBytes("%PDF-1.7").failure, "damaged PDF document");
  EXPECT_EQ(ReadDocumentBytes(std::string("abc\0def", 7)).failure, "binary file of unknown format");
  EXPECT_EQ(ReadDocumentBytes(std::string("BM\x3e\0\0\0", 6)).failure, "BMP image");
  EXPECT_EQ(ReadDocumentBytes(std::string("MM\0*\0\0\0\x08", 8)).failure, "TIFF image");
  EXPECT_EQ(ReadDocumentBytes(std::string("MZ\x90\0", 4)).failure, "Windows program");
}

// A text may begin as a binary format's signature does: it is read, not named after it.
TEST(DocumentReader, ReadsTextsThatBeginLikeABinarySignature) {
  for (const char* text : {"BMW dealer 212-555-0147", "MMS to 212-555-0147", "MZ-80 212-555-0147",
                           "II* 212-555-0147", "GIF89 212-555-0147", "ID3 tag 212-555-0147",
                           "OggS 212-555-0147", "Rar! 212-555-0147", "BZh 212-555-0147"}) {
    // Each of these starts with a binary format's first bytes, yet must come back unchanged with
    // no failure.
    ReadResult result = ReadDocumentBytes(text);
    EXPECT_EQ(result.failure, "") << text;
    EXPECT_EQ(result.text, text) << text;
  }
  // The system's own error text is passed through as the reason.
  EXPECT_EQ(ReadDocumentFile("/nonexistent/quillomar.txt").failure, "No such file or directory");
  EXPECT_EQ(ReadDocumentFile("/").failure, "is a folder, not a document");
  ReadLimits small;
  small.max_file_bytes = 1;
  // This relies on /etc/hostname existing and holding more than one byte on the test machine.
  EXPECT_TRUE(ReadDocumentFile("/etc/hostname", small).failure.starts_with("file too large"));
}

}  // namespace
}  // namespace quillomar
