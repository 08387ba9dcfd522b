#include "output/CommaDelimitedWriter.h"

namespace quillomar {

std::string OverwritePrompt(const std::string& file_name) {
  return "Are you sure you wish to overwrite " + file_name + " ?";
}
void WriteListviewAsCommaDelim(const ListModel&, std::ostream&, const YieldHook&) {}
bool SaveListviewAsCommaDelimToFile(const ListModel&, const std::string&, ErrorReport&,
                                    const ConfirmOverwrite&, const YieldHook&) {
  return false;
}

}  // namespace quillomar
