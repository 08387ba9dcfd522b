// pugixml parsing with the options the text readers need, and namespace-aware lookups.
#include "readers/XmlParse.h"

namespace quillomar {

std::string ParseXmlInPlace(std::string& buffer, WhiteSpaceNodes white_space,
                            pugi::xml_document& document) {
  // kAll selects parse_ws_pcdata and kOnlyChild selects parse_ws_pcdata_single; encoding_auto lets
  // pugixml tell the encoding from a byte order mark or the XML declaration.
  unsigned options =
      pugi::parse_escapes | pugi::parse_cdata | pugi::parse_embed_pcdata |
      (white_space == WhiteSpaceNodes::kAll ? pugi::parse_ws_pcdata : pugi::parse_ws_pcdata_single);
  pugi::xml_parse_result result =
      document.load_buffer_inplace(buffer.data(), buffer.size(), options, pugi::encoding_auto);
  if (result) return {};
  // The reason gives pugixml's description and the byte offset where parsing stopped.
  return std::string("damaged document: not well-formed XML (") + result.description() +
         " at byte " + std::to_string(result.offset) + ")";
}

}  // namespace quillomar
