// pugixml parsing with the options the text readers need, and namespace-aware lookups.
#include "readers/XmlParse.h"

namespace quillomar {

std::string ParseXmlInPlace(std::string& buffer, WhiteSpaceNodes white_space,
                            pugi::xml_document& document) {
  unsigned options =
      pugi::parse_escapes | pugi::parse_cdata | pugi::parse_embed_pcdata |
      (white_space == WhiteSpaceNodes::kAll ? pugi::parse_ws_pcdata : pugi::parse_ws_pcdata_single);
  pugi::xml_parse_result result =
      document.load_buffer_inplace(buffer.data(), buffer.size(), options, pugi::encoding_auto);
  if (result) return {};
  return std::string("damaged document: not well-formed XML (") + result.description() +
         " at byte " + std::to_string(result.offset) + ")";
}

XmlName ResolvedName(pugi::xml_node element) {
  NamespaceScope scope;
  scope.DeclareAncestorsOf(element);
  return scope.Resolve(element.name());
}

pugi::xml_node FindChild(pugi::xml_node parent, XmlNamespace ns, std::string_view local) {
  NamespaceScope scope;
  scope.DeclareAncestorsOf(parent);
  return FindChildIn(scope, parent, ns, local);
}

pugi::xml_node FindChildIn(NamespaceScope& scope, pugi::xml_node parent, XmlNamespace ns,
                           std::string_view local) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element || LocalName(child.name()) != local) continue;
    if (ResolvedNameIn(scope, child).ns == ns) return child;
  }
  return {};
}

XmlName ResolvedNameIn(NamespaceScope& scope, pugi::xml_node element) {
  std::size_t outer = scope.size();
  scope.Enter(element, 0);
  XmlName name = scope.Resolve(element.name());
  scope.Truncate(outer);
  return name;
}

}  // namespace quillomar
