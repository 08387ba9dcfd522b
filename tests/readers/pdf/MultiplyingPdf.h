// SPDX-License-Identifier: GPL-3.0-or-later
// Small PDF files whose pages would cost billions of drawing steps: forms that each draw
// the next form ten times, and a tiling pattern of tiny cells over the page. For the PDF
// reader's tests and bench/hostile.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace quillomar::testing {

// A one-page PDF of `objects` (object 1 the catalog, 2 the pages, 3 the page).
inline std::string PdfOfObjects(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

inline std::string PdfStream(const std::string& dictionary, const std::string& content) {
  return "<< " + dictionary + " /Length " + std::to_string(content.size()) + " >>\nstream\n" +
         content + "\nendstream";
}

const char* const kPdfFont =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

// A page that says `text` and then draws form 0; form i draws form i+1 `fan_out` times,
// and the last form writes a number: fan_out^depth numbers in all.
inline std::string NestedFormsPdf(int depth, int fan_out, const std::string& text) {
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "", "",
                                      kPdfFont};
  auto form_object = [](int form) { return std::to_string(6 + form) + " 0 R"; };
  objects[2] =
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> "
      "/XObject << /X " +
      form_object(0) + " >> >> /Contents 4 0 R >>";
  objects[3] = PdfStream("", "BT /F1 12 Tf 72 720 Td (" + text + ") Tj ET /X Do");
  std::string draws;
  for (int i = 0; i < fan_out; ++i) draws += "/X Do ";
  for (int form = 0; form < depth; ++form)
    objects.push_back(
        PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources "
                  "<< /XObject << /X " +
                      form_object(form + 1) + " >> >>",
                  draws));
  objects.push_back(PdfStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >>",
      "BT /F1 12 Tf 72 600 Td (555-0100) Tj ET"));
  return PdfOfObjects(objects);
}

// A page that says `text` and then fills itself with a pattern whose cells are `step`
// points wide and high, each writing a digit.
inline std::string TinyPatternPdf(double step, const std::string& text) {
  const std::string steps = std::to_string(step);
  return PdfOfObjects(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R "
       ">> /Pattern << /P 6 0 R >> >> /Contents 4 0 R >>",
       PdfStream("", "BT /F1 12 Tf 72 720 Td (" + text +
                         ") Tj ET /Pattern cs /P scn 0 0 612 "
                         "792 re f"),
       kPdfFont,
       PdfStream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 " + steps +
                     " " + steps + "] /XStep " + steps + " /YStep " + steps +
                     " /Resources << /Font << /F1 5 0 R >> >>",
                 "BT /F1 1 Tf 0 0 Td (5) Tj ET")});
}

}  // namespace quillomar::testing
