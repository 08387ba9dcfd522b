// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtFolderBrowser.h"

#include <QFileDialog>

namespace quillomar {

std::string QtFolderBrowser::BrowseForFolder(const std::string& prompt,
                                             const std::string& start_folder) {
  // A start folder that no longer exists is still offered; the dialog falls back to
  // the nearest folder it can show.
  QString chosen = QFileDialog::getExistingDirectory(parent_, QString::fromStdString(prompt),
                                                     QString::fromStdString(start_folder));
  return chosen.toStdString();
}

}  // namespace quillomar
