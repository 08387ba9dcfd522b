// SPDX-License-Identifier: GPL-3.0-or-later
// The shared file dialog on Qt's QFileDialog. One QFileDialog object serves every use, so
// the folder it was last in carries over as well as the name, title and filter. It has
// no Qt parent (this object owns it) and is application-modal.
#pragma once

#include <QStringList>
#include <memory>

#include "platform/FileDialog.h"

class QFileDialog;

namespace quillomar {

class QtFileDialog : public FileDialog {
 public:
  QtFileDialog();
  ~QtFileDialog() override;

  void ShowOpen() override;
  void ShowSave() override;

 private:
  // Shows the dialog set up from the properties; the chosen paths, none on cancel.
  QStringList Run(bool save);

  std::unique_ptr<QFileDialog> dialog_;
};

// "Word Documents (*.do*)|*.do*|All Files (*.*)|*.*" as Qt name filters; "*.*" becomes
// "*" so that it matches every file, names without a dot included.
QStringList NameFiltersOf(const std::string& filter);

// The folder of `path` or, when that no longer exists, its nearest existing parent.
QString NearestExistingFolder(const QString& path);

}  // namespace quillomar
