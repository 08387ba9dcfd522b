// SPDX-License-Identifier: GPL-3.0-or-later
// Single-file XML documents: Word 2003 XML (w:wordDocument), Word 2007 flat XML
// (pkg:package) and flat OpenDocument text (office:document), read as they are parsed with
// the same body readers as their zipped cousins. Any other XML is read as plain text.
#include "readers/FormatReaders.h"
#include "readers/OdfBodyText.h"
#include "readers/OoxmlBodyText.h"
#include "readers/PlainTextReader.h"
#include "readers/XmlStream.h"

namespace quillomar {
namespace {

bool IsWordMainContentType(std::string_view type) {
  return type.ends_with(".main+xml") && (type.find("wordprocessingml") != std::string_view::npos ||
                                         type.find("ms-word") != std::string_view::npos);
}

// Word 2007 flat XML: one pkg:part per package part; the main part's XML is inline, as the
// first element of the part's first pkg:xmlData. The first such w:document is read.
class FlatPackageSink : public TextSink {
 public:
  FlatPackageSink(const ReadLimits& limits, std::size_t xml_bytes)
      : limits_(limits), xml_bytes_(xml_bytes) {}

  XmlEnter Enter(const XmlStartTag& tag, const XmlName& name, std::size_t depth) override {
    if (document_ && !document_done_) return document_->Enter(tag, name, depth);
    switch (depth) {
      case 0:
        return XmlEnter::kDescend;
      case 1:
        if (document_done_ || LocalName(tag.name()) != "part" ||
            !IsWordMainContentType(tag.Attribute("contentType")))
          return XmlEnter::kSkip;
        data_seen_ = false;
        return XmlEnter::kDescend;
      case 2:
        if (data_seen_ || !name.Is(XmlNamespace::kFlatPackage, "xmlData")) return XmlEnter::kSkip;
        data_seen_ = true;
        first_element_seen_ = false;
        return XmlEnter::kDescend;
      default:
        if (first_element_seen_) return XmlEnter::kSkip;
        first_element_seen_ = true;
        if (!name.Is(XmlNamespace::kWord, "document")) return XmlEnter::kSkip;
        document_ = NewOoxmlDocumentSink(limits_, 3, xml_bytes_);
        return document_->Enter(tag, name, depth);
    }
  }

  void Exit(XmlNamespace ns, std::string_view local, std::size_t depth) override {
    if (!document_ || document_done_) return;
    document_->Exit(ns, local, depth);
    if (depth == 3) document_done_ = true;
  }

  void Text(std::string_view text) override {
    if (document_ && !document_done_) document_->Text(text);
  }

  ReadResult Result() override {
    if (!document_) return ReadResult::Failure("XML package without a Word document");
    return document_->Result();
  }

 private:
  const ReadLimits& limits_;
  std::size_t xml_bytes_;
  bool data_seen_ = false;
  bool first_element_seen_ = false;
  std::unique_ptr<TextSink> document_;
  bool document_done_ = false;
};

}  // namespace

ReadResult ReadXmlDocument(std::string_view bytes, const ReadLimits& limits) {
  if (bytes.size() > limits.max_part_bytes)
    return ReadResult::Failure("XML document too large (over " +
                               std::to_string(limits.max_part_bytes >> 20) + " MB)");
  auto choose = [&](const XmlName& root) -> std::unique_ptr<TextSink> {
    if (root.Is(XmlNamespace::kWord, "wordDocument") || root.Is(XmlNamespace::kWord, "document"))
      return NewOoxmlDocumentSink(limits, 0, bytes.size());
    if (root.Is(XmlNamespace::kFlatPackage, "package"))
      return std::make_unique<FlatPackageSink>(limits, 0);
    if (root.Is(XmlNamespace::kOdfOffice, "document") ||
        root.Is(XmlNamespace::kOdfOffice, "document-content"))  // a package's content.xml alone
      return NewOdfDocumentSink(limits, bytes.size());
    return nullptr;
  };
  return StreamDocument(bytes, WhiteSpaceText::kAll, choose, [&] { return ReadPlainText(bytes); });
}

}  // namespace quillomar
