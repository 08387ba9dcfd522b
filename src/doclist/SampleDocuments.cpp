#include "doclist/SampleDocuments.h"

namespace quillomar {

std::string SampleFolder(const std::string& program_folder) {
  return program_folder + "/Samples";
}
void StoreSampleList(Settings&, const std::string&, const YieldHook&) {}
std::vector<std::string> LoadSampleList(const Settings&, const std::vector<std::string>&,
                                        const YieldHook&) {
  return {};
}

}  // namespace quillomar
