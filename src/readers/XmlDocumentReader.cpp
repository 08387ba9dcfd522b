// Single-file XML documents: Word 2003 XML (w:wordDocument), Word 2007 flat XML
// (pkg:package) and flat OpenDocument text (office:document), read with the same body
// readers as their zipped cousins. Any other XML is read as plain text.
#include "readers/FormatReaders.h"
#include "readers/OdfBodyText.h"
#include "readers/OoxmlBodyText.h"
#include "readers/PlainTextReader.h"
#include "readers/XmlParse.h"

namespace quillomar {
namespace {

bool IsWordMainContentType(std::string_view type) {
  return type.ends_with(".main+xml") && (type.find("wordprocessingml") != std::string_view::npos ||
                                         type.find("ms-word") != std::string_view::npos);
}

// Word 2007 flat XML: one pkg:part per package part; the main part's XML is inline.
ReadResult ReadFlatPackage(pugi::xml_node package, const ReadLimits& limits) {
  NamespaceScope scope;  // the package's bindings, read once for all its parts
  scope.DeclareAncestorsOf(package);
  for (pugi::xml_node part = package.first_child(); part; part = part.next_sibling()) {
    if (LocalName(part.name()) != "part" ||
        !IsWordMainContentType(AttributeValue(part, "contentType")))
      continue;
    std::size_t outer = scope.size();
    scope.Enter(part, 0);
    pugi::xml_node data = FindChildIn(scope, part, XmlNamespace::kFlatPackage, "xmlData");
    scope.Enter(data, 0);
    pugi::xml_node document =
        data.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; });
    bool is_document =
        document && ResolvedNameIn(scope, document).Is(XmlNamespace::kWord, "document");
    scope.Truncate(outer);
    if (is_document) return OoxmlDocumentText(document, limits);
  }
  return ReadResult::Failure("XML package without a Word document");
}

}  // namespace

ReadResult ReadXmlDocument(std::string_view bytes, const ReadLimits& limits) {
  if (bytes.size() > limits.max_part_bytes)
    return ReadResult::Failure("XML document too large (over " +
                               std::to_string(limits.max_part_bytes >> 20) + " MB)");
  std::string buffer(bytes);
  pugi::xml_document document;
  std::string failure = ParseXmlInPlace(buffer, WhiteSpaceNodes::kAll, document);
  if (!failure.empty()) return ReadResult::Failure(failure);
  pugi::xml_node root = document.document_element();
  XmlName name = ResolvedName(root);
  if (name.Is(XmlNamespace::kWord, "wordDocument") || name.Is(XmlNamespace::kWord, "document"))
    return OoxmlDocumentText(root, limits, bytes.size());
  if (name.Is(XmlNamespace::kFlatPackage, "package")) return ReadFlatPackage(root, limits);
  if (name.Is(XmlNamespace::kOdfOffice, "document") ||
      name.Is(XmlNamespace::kOdfOffice, "document-content"))  // a package's content.xml alone
    return OdfDocumentText(root, limits, bytes.size());
  return ReadPlainText(bytes);
}

}  // namespace quillomar
