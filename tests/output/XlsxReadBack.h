// SPDX-License-Identifier: GPL-3.0-or-later
// Reads back the cells of a workbook's first sheet, enough to check what a writer put
// there: each cell's reference, its type attribute and its text (inline or shared); and
// the number format of each cell style and of each column.
#pragma once

#include <zip.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillomar::testing {

struct XlsxCell {
  std::string type;  // the t attribute: "inlineStr", "s", "n" (or empty)...
  std::string text;
  std::string style;  // the s attribute
};

inline std::optional<std::string> ReadZipMember(zip_t* archive, const char* name) {
  zip_stat_t stat;
  if (zip_stat(archive, name, 0, &stat) != 0) return std::nullopt;
  zip_file_t* file = zip_fopen(archive, name, 0);
  if (file == nullptr) return std::nullopt;
  std::string bytes(stat.size, '\0');
  const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
  zip_fclose(file);
  if (read != static_cast<zip_int64_t>(bytes.size())) return std::nullopt;
  return bytes;
}

inline std::string XmlUnescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    bool known = false;
    for (auto [entity, c] : kEntities)
      if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
        out += c;
        i += std::char_traits<char>::length(entity) - 1;
        known = true;
        break;
      }
    if (!known) out += '&';
  }
  return out;
}

// The texts of every <t>...</t> in `xml`, joined per enclosing element starting at `from`
// up to `to`.
inline std::string TextsBetween(const std::string& xml, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t at = xml.find("<t", from); at != std::string::npos && at < to;
       at = xml.find("<t", at + 1)) {
    const std::size_t open_end = xml.find('>', at);
    if (xml[at + 2] != '>' && xml[at + 2] != ' ') continue;  // not a <t> element
    const std::size_t close = xml.find("</t>", open_end);
    text += XmlUnescape(xml.substr(open_end + 1, close - open_end - 1));
  }
  return text;
}

inline std::string Attribute(const std::string& tag, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size();
  return tag.substr(start, tag.find('"', start) - start);
}

// The cells of xl/worksheets/sheet1.xml by reference ("A1"); empty when the file is not
// a readable workbook.
inline std::map<std::string, XlsxCell> ReadXlsxCells(const std::string& path) {
  std::map<std::string, XlsxCell> cells;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return cells;
  const std::optional<std::string> sheet = ReadZipMember(archive, "xl/worksheets/sheet1.xml");
  const std::string shared = ReadZipMember(archive, "xl/sharedStrings.xml").value_or("");
  zip_close(archive);
  if (!sheet) return cells;
  std::vector<std::string> strings;
  for (std::size_t at = shared.find("<si>"); at != std::string::npos;
       at = shared.find("<si>", at + 1))
    strings.push_back(TextsBetween(shared, at, shared.find("</si>", at)));
  const std::string& xml = *sheet;
  for (std::size_t at = xml.find("<c "); at != std::string::npos; at = xml.find("<c ", at + 1)) {
    const std::size_t tag_end = xml.find('>', at);
    const std::string tag = xml.substr(at, tag_end - at + 1);
    const std::size_t end = tag.ends_with("/>") ? tag_end : xml.find("</c>", tag_end);
    XlsxCell cell{Attribute(tag, "t"), {}, Attribute(tag, "s")};
    if (cell.type == "inlineStr") {
      cell.text = TextsBetween(xml, tag_end, end);
    } else {
      const std::size_t v = xml.find("<v>", tag_end);
      if (v != std::string::npos && v < end) {
        cell.text = XmlUnescape(xml.substr(v + 3, xml.find("</v>", v) - v - 3));
        if (cell.type == "s") cell.text = strings.at(std::stoul(cell.text));
      }
    }
    cells[Attribute(tag, "r")] = cell;
  }
  return cells;
}

inline std::string ReadXlsxMember(const std::string& path, const char* name) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return {};
  std::string bytes = ReadZipMember(archive, name).value_or("");
  zip_close(archive);
  return bytes;
}

// The number format code of each cell style of xl/styles.xml, in order (a cell's or a
// column's style attribute indexes it); the built-in text format 49 reads as "@".
inline std::vector<std::string> ReadXlsxStyleFormats(const std::string& path) {
  const std::string xml = ReadXlsxMember(path, "xl/styles.xml");
  std::map<std::string, std::string> codes{{"0", "General"}, {"49", "@"}};
  for (std::size_t at = xml.find("<numFmt "); at != std::string::npos;
       at = xml.find("<numFmt ", at + 1)) {
    const std::string tag = xml.substr(at, xml.find('>', at) - at + 1);
    codes[Attribute(tag, "numFmtId")] = XmlUnescape(Attribute(tag, "formatCode"));
  }
  std::vector<std::string> formats;
  const std::size_t begin = xml.find("<cellXfs"), end = xml.find("</cellXfs>");
  for (std::size_t at = xml.find("<xf ", begin); at != std::string::npos && at < end;
       at = xml.find("<xf ", at + 1)) {
    const std::string tag = xml.substr(at, xml.find('>', at) - at + 1);
    const std::string id = Attribute(tag, "numFmtId");
    formats.push_back(codes.count(id) ? codes.at(id) : "format " + id);
  }
  return formats;
}

// The style of each column the first sheet sets (<col min max style>), by column number
// from 1.
inline std::map<int, std::string> ReadXlsxColumnStyles(const std::string& path) {
  const std::string xml = ReadXlsxMember(path, "xl/worksheets/sheet1.xml");
  std::map<int, std::string> styles;
  for (std::size_t at = xml.find("<col "); at != std::string::npos;
       at = xml.find("<col ", at + 1)) {
    const std::string tag = xml.substr(at, xml.find('>', at) - at + 1);
    for (int column = std::stoi(Attribute(tag, "min")); column <= std::stoi(Attribute(tag, "max"));
         ++column)
      styles[column] = Attribute(tag, "style");
  }
  return styles;
}

}  // namespace quillomar::testing
