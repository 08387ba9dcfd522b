// SPDX-License-Identifier: GPL-3.0-or-later
// Writes zip archives in memory with libzip, for package readers' tests.
#pragma once

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace quillomar::testing {

// A zip holding the given entries, made with libzip in memory.
inline std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  zip_source_keep(buffer);
  for (const auto& [name, data] : entries)
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, data.data(), data.size(), 0), 0);
  zip_close(archive);
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  std::string bytes(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

// A .docx package whose main part is `document_xml`.
inline std::string DocxOf(const std::string& document_xml) {
  return ZipOf({{"[Content_Types].xml",
                 "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"xml\" ContentType=\"application/vnd.openxmlformats-"
                 "officedocument.wordprocessingml.document.main+xml\"/></Types>"},
                {"_rels/.rels",
                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                 "relationships\"><Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats."
                 "org/officeDocument/2006/relationships/officeDocument\" "
                 "Target=\"word/document.xml\"/></Relationships>"},
                {"word/document.xml", document_xml}});
}

}  // namespace quillomar::testing
