// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/pdf/TextPdf.h"

#include <cstdio>

namespace quillomar {
namespace {

// The height of the letter-size pages MakeTextPdf writes: a PDF's y axis grows up from the bottom,
// so ContentStream turns a line's distance from the top into a height above the bottom by
// subtracting it from this.
constexpr double kPageHeight = 792;

// Puts a backslash before each parenthesis and backslash, so the text can sit inside a PDF literal
// string without ending it early: "a(b)" becomes "a\(b\)".
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Always two decimals: 12 gives "12.00".
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// Each line is its own text object, in font F1 (object 3) at its size; Td places the baseline, so
// a line with top 72 lands at y 720.00.
std::string ContentStream(const PdfPageLines& lines) {
  std::string content;
  for (const PdfTextLine& line : lines)
    content += "BT /F1 " + Number(line.size) + " Tf " + Number(line.left) + " " +
               Number(kPageHeight - line.top) + " Td (" + Escaped(line.text) + ") Tj ET\n";
  return content;
}

}  // namespace

namespace {

// Numbers the objects from 1 in the order given, so objects[0] must be the catalog the trailer
// names as Root. Each object's byte offset is recorded for the cross-reference table. Its entry 0
// is the free-list head, and each later entry is exactly 20 bytes.
std::string PdfFile(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    // A 20-byte entry plus the terminating null.
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// /Length is the byte count of `bytes`. An empty dictionary still gives a valid "<<  /Length n
// >>".
std::string StreamObject(const std::string& dictionary, const std::string& bytes) {
  return "<< " + dictionary + " /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes +
         "\nendstream";
}

// The catalog, the page tree of `count` pages whose objects start at 4, `stride` apart,
// and the one font (object 3).
std::vector<std::string> DocumentHead(std::size_t count, std::size_t stride) {
  std::string kids;
  for (std::size_t i = 0; i < count; ++i) kids += std::to_string(4 + stride * i) + " 0 R ";
  return {"<< /Type /Catalog /Pages 2 0 R >>",
          "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>",
          "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
}

}  // namespace

// Objects 1 to 3 come from DocumentHead; page i is object 4 + 2i and its content stream 5 + 2i.
// With two pages, the pages are 4 and 6 and their contents 5 and 7. An empty entry gives an empty
// stream.
std::string MakeTextPdf(const std::vector<PdfPageLines>& pages) {
  std::vector<std::string> objects = DocumentHead(pages.size(), 2);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::string content = ContentStream(pages[i]);
    objects.push_back(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources "
        "<< /Font << /F1 3 0 R >> >> /Contents " +
        std::to_string(5 + 2 * i) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "endstream");
  }
  return PdfFile(objects);
}

// With a stride of 3, page i is object 4 + 3i, its content 5 + 3i and its image 6 + 3i. The
// content first scales the image, which occupies a unit square, to the page's width × height with
// cm. The q/Q pair restores the graphics state, so the text lines that follow are drawn over the
// picture unscaled.
std::string MakePicturePdf(const std::vector<PdfPicturePage>& pages) {
  std::vector<std::string> objects = DocumentHead(pages.size(), 3);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PdfPicturePage& page = pages[i];
    const std::string picture = std::to_string(6 + 3 * i) + " 0 R";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(page.width) + " " +
                      Number(page.height) +
                      "] /Resources << /Font << /F1 3 0 R >> /XObject << /Im0 " + picture +
                      " >> >> /Contents " + std::to_string(5 + 3 * i) + " 0 R >>");
    std::string content = "q " + Number(page.width) + " 0 0 " + Number(page.height) +
                          " 0 0 cm /Im0 Do Q\n" + ContentStream(page.lines);
    objects.push_back(StreamObject("", content));
    objects.push_back(
        StreamObject("/Type /XObject /Subtype /Image " + page.image_dictionary, page.image_stream));
  }
  return PdfFile(objects);
}

}  // namespace quillomar
