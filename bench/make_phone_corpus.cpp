// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the phone-mode accuracy corpus: business letters and contact lists from sixteen
// countries, as .docx and .txt, with numbers drawn from libphonenumber's metadata and
// written in each country's national and international styles and people's habits (trunk
// prefix in brackets, "00", no-break spaces, Word's non-breaking hyphen, a number split
// across formatting runs or by a line break in a table cell), beside dates, amounts,
// IBANs, ISBNs, card-like groups, social-security-like numbers, versions, postcodes and
// page ranges. Further letters hold numbers in their headers, footers, notes, comments and
// text boxes too, and further documents are laid out as businesses lay them out: address
// blocks, contact tables, call logs, signatures, numbered lists, citations, and offices
// of several countries in one list (their truth names the countries in order). truth.tsv lists
// every document's numbers (file, country, E.164, and the part that holds it: "main" for the main
// text).
//
//   make_phone_corpus OUT_DIR [DOCUMENTS_PER_COUNTRY] [SEED]
#include <phonenumbers/phonenumberutil.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

const char* const kCountries[] = {"US", "GB", "DE", "FR", "JP", "AU", "IT", "ES",
                                  "NL", "CH", "AT", "DK", "SE", "BR", "IN", "CA"};

std::mt19937 rng;
int Random(int n) {
  return static_cast<int>(rng() % static_cast<unsigned>(n));
}
template <typename T>
const T& Pick(const std::vector<T>& items) {
  return items[static_cast<std::size_t>(Random(static_cast<int>(items.size())))];
}

std::string Digits(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>('0' + Random(10));
  return s;
}

// A valid number of `region`: an example number with its last digits drawn anew.
PhoneNumber DrawNumber(const std::string& region) {
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  const PhoneNumberUtil::PhoneNumberType types[] = {PhoneNumberUtil::FIXED_LINE,
                                                    PhoneNumberUtil::MOBILE};
  PhoneNumber example;
  util.GetExampleNumberForType(region, types[Random(2)], &example);
  for (int attempt = 0; attempt < 50; ++attempt) {
    std::string national = std::to_string(example.national_number());
    const std::size_t keep = national.size() > 4 ? national.size() - 4 : 1;
    PhoneNumber drawn = example;
    drawn.set_national_number(
        std::stoull(national.substr(0, keep) + Digits(static_cast<int>(national.size() - keep))));
    if (util.IsValidNumber(drawn)) return drawn;
  }
  return example;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
    s.replace(at, from.size(), to);
  return s;
}

// One way of writing `number` as people do; `docx` allows Word's own hyphen.
std::string Written(const PhoneNumber& number, bool docx) {
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  std::string national, international;
  util.Format(number, PhoneNumberUtil::NATIONAL, &national);
  util.Format(number, PhoneNumberUtil::INTERNATIONAL, &international);
  const std::string code = "+" + std::to_string(number.country_code());
  const std::string rest = international.substr(code.size() + 1);
  switch (Random(12)) {
    case 0:
    case 1:
      // Indian mobile numbers are mostly written without their trunk prefix.
      if (number.country_code() == 91 && national.starts_with("0") &&
          util.GetNumberType(number) == PhoneNumberUtil::MOBILE)
        return national.substr(1);
      return national;
    case 2:
    case 3:
      return international;
    case 4:  // the trunk prefix in brackets, also where the country dials none
      return rest.starts_with("0") ? international : code + " (0)" + rest;
    case 5:
      return "00" + international.substr(1);
    case 6:
      return Replace(national, " ", Pick(std::vector<std::string>{"\u00a0", "\u202f", "\u2007"}));
    case 7:
      return Replace(international, " ", "\u00a0");
    case 8:
      return Replace(national, " ", docx ? "\x1e" : "\u2011");  // \x1e: Word's hyphen, below
    case 9:
      return Replace(national, " ", Pick(std::vector<std::string>{".", "-"}));
    case 10: {
      std::size_t space = national.find(' ');
      if (space != std::string::npos && national[0] == '0') national[space] = '/';
      return national;
    }
    default: {
      std::string e164;
      util.Format(number, PhoneNumberUtil::E164, &e164);
      return e164;
    }
  }
}

// Digits that are not telephone numbers, in the styles of the country's documents.
std::string LookAlike(const std::string& region);

struct DrawnNumber {
  std::string e164, written;
};

// A number of the document's country, or one in six from another country, written in one
// of the ways people write it there; a foreign number in international form.
DrawnNumber DrawForDocument(const std::string& region, bool docx) {
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  PhoneNumber number =
      Random(6) == 0
          ? DrawNumber(Pick(std::vector<std::string>(std::begin(kCountries), std::end(kCountries))))
          : DrawNumber(region);
  std::string e164;
  util.Format(number, PhoneNumberUtil::E164, &e164);
  std::string number_region;
  util.GetRegionCodeForNumber(number, &number_region);
  std::string written =
      number_region == region ? Written(number, docx) : Replace(Written(number, docx), "\x1e", " ");
  if (number_region != region && written[0] != '+' && !written.starts_with("00"))
    util.Format(number, PhoneNumberUtil::INTERNATIONAL, &written);
  return {e164, written};
}

std::string LookAlike(const std::string& region) {
  const int d = 1 + Random(28), m = 1 + Random(12), y = 1990 + Random(35);
  char buffer[160];
  const bool us = region == "US" || region == "CA";
  switch (Random(16)) {
    case 0:
      std::snprintf(buffer, sizeof buffer, us ? "%02d/%02d/%d" : "%02d.%02d.%d", us ? m : d,
                    us ? d : m, y);
      break;
    case 1:
      std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d", y, m, d);
      break;
    case 2:
      std::snprintf(buffer, sizeof buffer, "%d-%d", y - 5, y);
      break;
    case 3:
      std::snprintf(buffer, sizeof buffer, "%02d.%02d.-%02d.%02d.%d", d, m, d, m, y);
      break;
    case 4:
      std::snprintf(buffer, sizeof buffer, "%02d:%02d-%02d:30", 8 + Random(4), Random(6) * 10,
                    13 + Random(5));
      break;
    case 5:
      std::snprintf(buffer, sizeof buffer, us ? "$%d,%03d,%03d.%02d" : "%d.%03d.%03d,%02d EUR",
                    1 + Random(99), Random(1000), Random(1000), Random(100));
      break;
    case 6:
      std::snprintf(buffer, sizeof buffer, "%d %03d %03d €", 1 + Random(99), Random(1000),
                    Random(1000));
      break;
    case 7:
      std::snprintf(buffer, sizeof buffer, "IBAN %s%02d %s %s %s %s %s", region.c_str(),
                    Random(100), Digits(4).c_str(), Digits(4).c_str(), Digits(4).c_str(),
                    Digits(4).c_str(), Digits(2).c_str());
      break;
    case 8:
      std::snprintf(buffer, sizeof buffer, "ISBN 978-%d-%s-%s-%d", Random(10), Digits(2).c_str(),
                    Digits(6).c_str(), Random(10));
      break;
    case 9:
      std::snprintf(buffer, sizeof buffer, "card 4%s %s %s %s", Digits(3).c_str(),
                    Digits(4).c_str(), Digits(4).c_str(), Digits(4).c_str());
      break;
    case 10:
      std::snprintf(buffer, sizeof buffer, "%s-%s-%s", Digits(3).c_str(), Digits(2).c_str(),
                    Digits(4).c_str());
      break;
    case 11:
      std::snprintf(buffer, sizeof buffer, "version %d.%d.%d", Random(20), Random(20),
                    Random(10000));
      break;
    case 12:
      std::snprintf(buffer, sizeof buffer, us ? "NY 1%s-%s" : "%s-%s Stadt",
                    us ? Digits(4).c_str() : region.c_str(), Digits(us ? 4 : 5).c_str());
      break;
    case 13:
      std::snprintf(buffer, sizeof buffer, "pp. %d-%d", 100 + Random(900), 1000 + Random(900));
      break;
    case 14:
      std::snprintf(buffer, sizeof buffer, "Order No. %s", Digits(8 + Random(4)).c_str());
      break;
    default:
      std::snprintf(buffer, sizeof buffer, "%d units at %d.%02d", 1 + Random(5000), 1 + Random(500),
                    Random(100));
  }
  return buffer;
}

const std::vector<std::string> kLeadIns = {"Please call our office on ",
                                           "Tel. ",
                                           "Phone: ",
                                           "Fax ",
                                           "Mobile ",
                                           "You can reach the warehouse at ",
                                           "For questions ring ",
                                           "Contact: ",
                                           "Hotline "};
const std::vector<std::string> kProse = {
    "The shipment was agreed with the customer", "Our quarterly report is attached",
    "The invoice covers the delivery schedule",  "The meeting on Tuesday is confirmed",
    "Payment is due within thirty days",         "The supplier confirmed the order"};

struct Piece {
  std::string text;
  bool number = false;
  bool table_cell = false;  // a number in a table cell, broken at a space
};

std::string XmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// The runs of one piece of text: Word's non-breaking hyphen becomes its element, and a
// number is split in two runs at a random place.
std::string Runs(const std::string& text, bool split) {
  std::string xml;
  auto run = [&](const std::string& part, bool bold) {
    std::string inner;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= part.size(); ++i) {
      if (i < part.size() && part[i] != '\x1e') continue;
      inner += "<w:t xml:space=\"preserve\">" + XmlEscape(part.substr(start, i - start)) + "</w:t>";
      if (i < part.size()) inner += "<w:noBreakHyphen/>";
      start = i + 1;
    }
    xml += std::string("<w:r>") + (bold ? "<w:rPr><w:b/></w:rPr>" : "") + inner + "</w:r>";
  };
  std::size_t cut = split && text.size() > 4
                        ? 2 + static_cast<std::size_t>(Random(static_cast<int>(text.size()) - 3))
                        : text.size();
  while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
  run(text.substr(0, cut), false);
  if (cut < text.size()) run(text.substr(cut), true);
  return xml;
}

std::string BodyXml(const std::vector<std::vector<Piece>>& paragraphs) {
  std::string body;
  for (const auto& paragraph : paragraphs) {
    if (!paragraph.empty() && paragraph[0].table_cell) {
      const std::string& n = paragraph[1].text;
      std::size_t space = n.rfind(' ');
      body += "<w:tbl><w:tr><w:tc><w:p>" + Runs(paragraph[0].text, false) +
              "</w:p></w:tc><w:tc><w:p>" + Runs(n.substr(0, space), false) + "<w:r><w:br/></w:r>" +
              Runs(n.substr(space + 1), false) + "</w:p></w:tc></w:tr></w:tbl>";
      continue;
    }
    body += "<w:p>";
    for (const Piece& piece : paragraph) body += Runs(piece.text, piece.number && Random(3) == 0);
    body += "</w:p>";
  }
  return body;
}

const char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
const char kWordNamespace[] =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

std::string DocumentXml(const std::vector<std::vector<Piece>>& paragraphs) {
  return std::string(kXmlDeclaration) + "<w:document " + kWordNamespace + "><w:body>" +
         BodyXml(paragraphs) + "</w:body></w:document>";
}

// A package part beside the main one, named by the main part's relationships.
struct ExtraPart {
  std::string relationship;  // the relationship type's last segment: header, footnotes...
  std::string name;          // under word/
  std::string xml;
};

void WriteDocx(const std::filesystem::path& path, const std::string& document_xml,
               const std::vector<ExtraPart>& extras = {}) {
  static const std::string kTypes =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
      "Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override "
      "PartName=\"/word/document.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
  static const std::string kRels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
      "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (zip == nullptr) throw std::runtime_error("cannot write " + path.string());
  std::string types = kTypes, document_rels;
  if (!extras.empty()) {
    types.erase(types.size() - std::string("</Types>").size());
    document_rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i < extras.size(); ++i) {
      types += "<Override PartName=\"/word/" + extras[i].name +
               "\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml." +
               extras[i].relationship + "+xml\"/>";
      document_rels += "<Relationship Id=\"rId" + std::to_string(i + 1) +
                       "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                       "relationships/" +
                       extras[i].relationship + "\" Target=\"" + extras[i].name + "\"/>";
    }
    types += "</Types>";
    document_rels += "</Relationships>";
  }
  std::vector<std::pair<std::string, const std::string*>> entries = {
      {"[Content_Types].xml", &types},
      {"_rels/.rels", &kRels},
      {"word/document.xml", &document_xml}};
  if (!extras.empty()) entries.push_back({"word/_rels/document.xml.rels", &document_rels});
  for (const ExtraPart& extra : extras) entries.push_back({"word/" + extra.name, &extra.xml});
  for (const auto& [name, data] : entries) {
    zip_source_t* source = zip_source_buffer(zip, data->data(), data->size(), 0);
    zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  if (zip_close(zip) != 0) throw std::runtime_error("cannot write " + path.string());
}

const char kDocumentNamespaces[] =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" mc:Ignorable=\"\"";

std::string ParagraphXml(const std::vector<Piece>& pieces) {
  std::string xml = "<w:p>";
  for (const Piece& piece : pieces) xml += Runs(piece.text, piece.number && Random(3) == 0);
  return xml + "</w:p>";
}

// A text box as Word writes it: a drawing, and the same box in VML for older readers.
std::string TextBoxRun(const std::string& paragraph) {
  return "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:inline>"
         "<wp:extent cx=\"2000000\" cy=\"400000\"/><wp:docPr id=\"1\" name=\"Text Box 1\"/>"
         "<a:graphic><a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/"
         "wordprocessingShape\"><wps:wsp><wps:txbx><w:txbxContent>" +
         paragraph +
         "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic>"
         "</wp:inline></w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape "
         "style=\"width:157pt;height:31pt\"><v:textbox><w:txbxContent>" +
         paragraph +
         "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent>"
         "</w:r>";
}

// A letter whose letterhead, footer, notes, comment and text box hold numbers of their own
// beside the main text's, next to look-alikes; truth.tsv names the part of each number.
void WritePartsLetter(const std::filesystem::path& out, const std::string& region, int index,
                      std::ofstream& truth) {
  std::map<std::string, std::string> numbers;  // E.164 -> the part that holds it
  auto number = [&](const std::string& part) -> Piece {
    for (;;) {
      auto [e164, written] = DrawForDocument(region, true);
      if (numbers.emplace(e164, part).second) return {written, true};
    }
  };
  auto prose = [&](const std::string& lead_in) -> Piece {
    return {Pick(kProse) + " on " + LookAlike(region) + ". " + lead_in};
  };
  std::vector<std::vector<Piece>> paragraphs;
  for (int p = 3 + Random(5); p > 0; --p)
    paragraphs.push_back({prose(Pick(kLeadIns)), number("main"), {"."}});
  std::string body = BodyXml(paragraphs);

  std::vector<ExtraPart> extras;
  std::string references;  // the section's header and footer references
  auto add_part = [&](const std::string& relationship, const std::string& root,
                      const std::string& content) {
    extras.push_back({relationship, relationship + std::to_string(extras.size() + 1) + ".xml",
                      std::string(kXmlDeclaration) + "<w:" + root + " " + kDocumentNamespaces +
                          ">" + content + "</w:" + root + ">"});
    return "rId" + std::to_string(extras.size());
  };
  auto note = [&](const std::string& element, const std::string& content) {
    return "<w:" + element +
           " w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r>"
           "</w:p></w:" +
           element + "><w:" + element +
           " w:type=\"continuationSeparator\" "
           "w:id=\"0\"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:" +
           element + "><w:" + element + " w:id=\"1\">" + content + "</w:" + element + ">";
  };

  std::string letterhead = ParagraphXml({{"Northwind Trading " + region}});
  letterhead += ParagraphXml({{"Tel. "}, number("header")});
  std::string id = add_part("header", "hdr", letterhead);
  references += "<w:headerReference w:type=\"default\" r:id=\"" + id + "\"/>";
  if (Random(4) == 0) {
    id = add_part("header", "hdr", ParagraphXml({{"Head office: "}, number("header")}));
    references += "<w:headerReference w:type=\"first\" r:id=\"" + id + "\"/>";
  }
  std::vector<Piece> footer = {{LookAlike(region) + " \u00b7 "}};
  if (Random(2)) footer.insert(footer.end(), {{"Fax "}, number("footer"), {" \u00b7 "}});
  footer.push_back({LookAlike(region)});
  id = add_part("footer", "ftr", ParagraphXml(footer));
  references += "<w:footerReference w:type=\"default\" r:id=\"" + id + "\"/>";
  if (Random(2)) {
    add_part("footnotes", "footnotes",
             note("footnote", ParagraphXml({prose("Questions to "), number("footnote")})));
    body +=
        "<w:p><w:r><w:t>See the note.</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/>"
        "</w:r></w:p>";
  }
  if (Random(4) == 0) {
    add_part("endnotes", "endnotes",
             note("endnote", ParagraphXml({prose("Archive: "), number("endnote")})));
    body +=
        "<w:p><w:r><w:t>Sources at the end.</w:t></w:r><w:r><w:endnoteReference "
        "w:id=\"1\"/></w:r></w:p>";
  }
  if (Random(2)) {
    add_part("comments", "comments",
             "<w:comment w:id=\"0\" w:author=\"Sales\">" +
                 ParagraphXml({{"Please check with "}, number("comment"), {" first."}}) +
                 "</w:comment>");
    body +=
        "<w:p><w:commentRangeStart w:id=\"0\"/><w:r><w:t>Delivery terms apply.</w:t></w:r>"
        "<w:commentRangeEnd w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/></w:r></w:p>";
  }
  if (Random(2))
    body += "<w:p>" + TextBoxRun(ParagraphXml({{Pick(kLeadIns)}, number("textbox")})) + "</w:p>";
  body += "<w:sectPr>" + references + "</w:sectPr>";

  char name[40];
  std::snprintf(name, sizeof name, "%s-parts-%03d.docx", region.c_str(), index);
  WriteDocx(out / name,
            std::string(kXmlDeclaration) + "<w:document " + kDocumentNamespaces + "><w:body>" +
                body + "</w:body></w:document>",
            extras);
  for (const auto& [e164, part] : numbers)
    truth << name << '\t' << region << '\t' << e164 << '\t' << part << '\n';
}

}  // namespace

// Documents laid out the way businesses lay them out: digits stand just before the
// numbers (postcodes, rooms, extensions, dates and times), numbers stand one per line or
// cell, labelled IDs and citations stand beside them, and offices of several countries
// share one list. Each is a .txt (lines, TAB between cells) and a .docx (paragraphs, and
// a real table for the tables).
struct Layout {
  std::vector<std::string> regions;            // the run's countries, in order
  std::vector<std::vector<std::string>> rows;  // lines; several cells make a table row
  std::set<std::string> numbers;               // E.164
};

// A national or international way of writing a number of `region` (no Word hyphen).
std::string Plain(const PhoneNumber& number) {
  return Replace(Replace(Written(number, false), "\u2011", "-"), "\x1e", " ");
}

std::string Drawn(Layout& layout, const std::string& region) {
  const PhoneNumber number = DrawNumber(region);
  std::string e164;
  PhoneNumberUtil::GetInstance()->Format(number, PhoneNumberUtil::E164, &e164);
  layout.numbers.insert(e164);
  return Plain(number);
}

// A national number of `region` that no country before it in the list also reads as
// valid: the run gives a national number to the first country where it is valid.
std::string DrawnNational(Layout& layout, const std::string& region) {
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const PhoneNumber number = DrawNumber(region);
    std::string national;
    util.Format(number, PhoneNumberUtil::NATIONAL, &national);
    bool taken = false;
    for (const std::string& earlier : layout.regions) {
      if (earlier == region) break;
      PhoneNumber other;
      taken |= util.Parse(national, earlier, &other) == PhoneNumberUtil::NO_PARSING_ERROR &&
               util.IsValidNumberForRegion(other, earlier);
    }
    if (taken) continue;
    std::string e164;
    util.Format(number, PhoneNumberUtil::E164, &e164);
    layout.numbers.insert(e164);
    return national;
  }
  return "";
}

Layout MakeLayout(const std::string& region, int kind) {
  Layout layout{{region}, {}, {}};
  auto& rows = layout.rows;
  const int count = 6 + Random(10);
  switch (kind) {
    case 0:  // address blocks: street, postcode and town, then the number
      for (int i = 0; i < count; ++i) {
        rows.push_back({"Kestrune Office " + std::to_string(i + 1)});
        rows.push_back({"Suite " + Digits(3) + ", " + Digits(2) + " Harbour Street"});
        rows.push_back({Digits(5) + " Springfield"});
        rows.push_back({Drawn(layout, region)});
        rows.push_back({});
      }
      break;
    case 1:  // a contact table with extension and room columns before the phone column
      rows.push_back({"Name", "Ext.", "Room", "Phone"});
      for (int i = 0; i < count; ++i)
        rows.push_back(
            {"Employee " + std::to_string(i + 1), Digits(4), Digits(3), Drawn(layout, region)});
      break;
    case 2:  // a call log: date, time and duration around the number
      for (int i = 0; i < count; ++i)
        rows.push_back({std::to_string(10 + Random(18)) + ".0" + std::to_string(1 + Random(9)) +
                        ".2024 " + std::to_string(10 + Random(12)) + ":" + Digits(2) + " " +
                        Drawn(layout, region) + " " + std::to_string(1 + Random(40)) + " min"});
      break;
    case 3:  // signature lines
      for (int i = 0; i < count / 2 + 1; ++i) {
        rows.push_back({"Employee " + std::to_string(i + 1) + ", Sales"});
        rows.push_back({"T " + Drawn(layout, region) + " | F " + Drawn(layout, region) + " | M " +
                        Drawn(layout, region)});
        rows.push_back({});
      }
      break;
    case 4:  // a hand-typed numbered list, one number per line
      for (int i = 0; i < count; ++i)
        rows.push_back({std::to_string(i + 1) + ". " + Drawn(layout, region)});
      break;
    case 5:  // citations and case numbers beside the numbers
      for (int i = 0; i < count; ++i) {
        rows.push_back({"See Smith et al., J. Appl. Phys. " + Digits(2) + ", " +
                        std::to_string(100 + Random(400)) + "-" +
                        std::to_string(500 + Random(400)) + " (19" + Digits(2) + ")."});
        rows.push_back({"Case Ro " + std::to_string(2000 + Random(24)) + "/0" +
                        std::to_string(1 + Random(9)) + "/" + Digits(4) + ", registry " +
                        Drawn(layout, region)});
      }
      break;
    default: {  // offices of several countries, each number in its own country's style
      static const std::vector<std::vector<std::string>> kGroups = {
          {"DE", "AT", "CH"}, {"GB", "IE"}, {"US", "MX"}, {"FR", "BE", "LU"},
          {"SE", "DK", "NO"}, {"NL", "BE"}, {"ES", "PT"}, {"IT", "CH"}};
      layout.regions = kGroups[static_cast<std::size_t>(Random(static_cast<int>(kGroups.size())))];
      for (int i = 0; i < count; ++i) {
        const std::string& office = Pick(layout.regions);
        rows.push_back({"Office " + office + " " + std::to_string(i + 1) + ": " +
                        DrawnNational(layout, office)});
      }
    }
  }
  return layout;
}

std::string TableXml(const std::vector<std::vector<std::string>>& rows) {
  std::string xml = "<w:tbl>";
  for (const auto& row : rows) {
    xml += "<w:tr>";
    for (const std::string& cell : row) xml += "<w:tc><w:p>" + Runs(cell, false) + "</w:p></w:tc>";
    xml += "</w:tr>";
  }
  return xml + "</w:tbl>";
}

void WriteLayoutDocument(const std::filesystem::path& out, const std::string& region, int index,
                         std::ofstream& truth) {
  const Layout layout = MakeLayout(region, index % 7);
  const bool docx = index % 2 == 0;
  char name[48];
  std::snprintf(name, sizeof name, "%s-layout-%03d.%s", region.c_str(), index,
                docx ? "docx" : "txt");
  if (docx) {
    std::string body;
    std::vector<std::vector<std::string>> table;
    for (const auto& row : layout.rows) {
      if (row.size() > 1) {
        table.push_back(row);
        continue;
      }
      if (!table.empty()) body += TableXml(table), table.clear();
      body += "<w:p>" + (row.empty() ? std::string() : Runs(row[0], false)) + "</w:p>";
    }
    if (!table.empty()) body += TableXml(table);
    WriteDocx(out / name, std::string(kXmlDeclaration) + "<w:document " + kWordNamespace +
                              "><w:body>" + body + "</w:body></w:document>");
  } else {
    std::ofstream text(out / name, std::ios::binary);
    for (const auto& row : layout.rows) {
      for (std::size_t c = 0; c < row.size(); ++c) text << (c ? "\t" : "") << row[c];
      text << "\r\n";
    }
  }
  std::string regions;
  for (const std::string& r : layout.regions) regions += (regions.empty() ? "" : ",") + r;
  for (const std::string& e164 : layout.numbers)
    truth << name << '\t' << regions << '\t' << e164 << "\tmain\n";
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_phone_corpus OUT_DIR [DOCUMENTS_PER_COUNTRY] [SEED]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const int per_country = argc > 2 ? std::stoi(argv[2]) : 20;
  rng.seed(argc > 3 ? static_cast<unsigned>(std::stoul(argv[3])) : 2026u);
  std::filesystem::create_directories(out);
  std::ofstream truth(out / "truth.tsv");
  for (const std::string region : kCountries) {
    for (int index = 0; index < per_country; ++index) {
      const bool docx = index % 2 == 0;
      char name[32];
      std::snprintf(name, sizeof name, "%s-%03d.%s", region.c_str(), index, docx ? "docx" : "txt");
      std::vector<std::vector<Piece>> paragraphs;
      std::set<std::string> numbers;
      const int count = 8 + Random(12);
      for (int p = 0; p < count; ++p) {
        auto [e164, written] = DrawForDocument(region, docx);
        numbers.insert(e164);
        if (docx && Random(8) == 0 && written.find(' ') != std::string::npos) {
          paragraphs.push_back({{"Switchboard", false, true}, {written, true, true}});
        } else {
          paragraphs.push_back({{Pick(kProse) + " on " + LookAlike(region) + ". "},
                                {Pick(kLeadIns)},
                                {written, true},
                                {Random(2) ? ", " + LookAlike(region) + "." : "."}});
        }
        if (Random(2)) paragraphs.push_back({{Pick(kProse) + ", see " + LookAlike(region) + "."}});
      }
      const std::filesystem::path path = out / name;
      if (docx) {
        WriteDocx(path, DocumentXml(paragraphs));
      } else {
        std::ofstream text(path, std::ios::binary);
        for (const auto& paragraph : paragraphs) {
          for (const Piece& piece : paragraph)
            text << (piece.table_cell ? piece.text + " " : Replace(piece.text, "\x1e", "\u2011"));
          text << "\r\n";
        }
      }
      for (const std::string& e164 : numbers)
        truth << name << '\t' << region << '\t' << e164 << "\tmain\n";
    }
  }
  // Drawn after every letter above, so those stay as they were.
  for (const std::string region : kCountries)
    for (int index = 0; index < (per_country + 1) / 2; ++index)
      WritePartsLetter(out, region, index, truth);
  for (const std::string region : kCountries)
    for (int index = 0; index < (per_country + 1) / 2; ++index)
      WriteLayoutDocument(out, region, index, truth);
  return 0;
}
