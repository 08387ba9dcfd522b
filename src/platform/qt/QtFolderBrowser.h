// SPDX-License-Identifier: GPL-3.0-or-later
// The folder browser on Qt's directory dialog.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/FolderBrowser.h"

namespace quillomar {

class QtFolderBrowser : public FolderBrowser {
 public:
  explicit QtFolderBrowser(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::string BrowseForFolder(const std::string& prompt, const std::string& start_folder) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace quillomar
