// SPDX-License-Identifier: GPL-3.0-or-later
// The zip layer: entries whose bytes overlap are refused, so one piece of compressed data
// named many times cannot cost a full inflation for each name.
#include "readers/zip/ZipArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "readers/DocumentReader.h"
#include "readers/zip/ZipWriter.h"

namespace quillomar {
namespace {

std::uint32_t Field(const std::string& bytes, std::size_t at, unsigned width) {
  std::uint32_t value = 0;
  for (unsigned i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void SetField(std::string& bytes, std::size_t at, unsigned width, std::uint32_t value) {
  for (unsigned i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// `zip` with `copies` more directory entries that name the last entry's data again, under
// names of the same length ("word/header1.xml" becomes "word/header1.xm0"...).
std::string WithOverlappingCopies(std::string zip, int copies) {
  const std::size_t end = zip.rfind("PK\x05\x06");
  const std::size_t directory = Field(zip, end + 16, 4), size = Field(zip, end + 12, 4);
  const std::size_t last = zip.rfind("PK\x01\x02", directory + size);
  const std::string entry = zip.substr(last, directory + size - last);
  std::string added;
  for (int i = 0; i < copies; ++i) {
    std::string copy = entry;
    copy[46 + Field(entry, 28, 2) - 1] = static_cast<char>('0' + i % 10);
    added += copy;
  }
  zip.insert(directory + size, added);
  const std::size_t moved = end + added.size();
  SetField(zip, moved + 8, 2, Field(zip, moved + 8, 2) + copies);
  SetField(zip, moved + 10, 2, Field(zip, moved + 10, 2) + copies);
  SetField(zip, moved + 12, 4, static_cast<std::uint32_t>(size + added.size()));
  return zip;
}

TEST(ZipArchive, RefusesEntriesWhoseBytesOverlap) {
  const std::string zip = testing::ZipOf({{"a.txt", "first"}, {"word/header1.xml", "<w:hdr/>"}});
  EXPECT_TRUE(ZipArchive(zip).ok()) << ZipArchive(zip).failure();
  for (int copies : {1, 50}) {
    const std::string overlapping = WithOverlappingCopies(zip, copies);
    ZipArchive archive(overlapping);
    EXPECT_FALSE(archive.ok()) << copies;
    EXPECT_EQ(archive.failure(), "damaged ZIP archive: entries overlap (a zip bomb?)") << copies;
  }
  // A package says so as its reason.
  const std::string docx = WithOverlappingCopies(
      testing::DocxOf("<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                      "wordprocessingml/2006/main\"><w:body/></w:document>"),
      3);
  EXPECT_EQ(ReadDocumentBytes(docx).failure, "damaged ZIP archive: entries overlap (a zip bomb?)");
}

}  // namespace
}  // namespace quillomar
