#include "output/AlignedTextWriter.h"

namespace quillomar {

void WriteListviewProperlySpaced(const ListModel&, std::ostream&, const YieldHook&) {}
bool SaveListviewProperlySpaced(const ListModel&, const std::string&, ErrorReport&,
                                const YieldHook&) {
  return false;
}

}  // namespace quillomar
