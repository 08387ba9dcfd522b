// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for reading documents: read every file and inflate the part that holds
// the main text (word/document.xml, content.xml) without parsing anything.
//   read_inflate_bound FILE...   prints the bytes inflated
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::size_t InflateMainPart(const std::string& bytes) {
  zip_error_t error;
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) return 0;
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive) {
    zip_source_free(source);
    return 0;
  }
  std::size_t total = 0;
  for (const char* name : {"word/document.xml", "content.xml"}) {
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file) continue;
    std::vector<char> buffer(1 << 16);
    zip_int64_t n;
    while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) total += n;
    zip_fclose(file);
  }
  zip_close(archive);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t total = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    total += bytes.rfind("PK", 0) == 0 ? InflateMainPart(bytes) : bytes.size();
  }
  std::printf("%zu\n", total);
  return 0;
}
