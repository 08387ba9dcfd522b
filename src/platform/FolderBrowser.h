// SPDX-License-Identifier: GPL-3.0-or-later
// The folder browser of the folder scan: a prompt, a folder preselected, and the chosen
// folder's path back (empty when the user cancels).
#pragma once

#include <string>

namespace quillomar {

class FolderBrowser {
 public:
  virtual ~FolderBrowser() = default;
  virtual std::string BrowseForFolder(const std::string& prompt,
                                      const std::string& start_folder) = 0;
};

}  // namespace quillomar
