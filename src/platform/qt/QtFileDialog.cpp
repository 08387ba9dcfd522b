// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace quillomar {

namespace {

// "*.*" names every file where it comes from; here it would leave out names without a dot.
QString EveryFileForStarDotStar(const QString& pattern) {
  QStringList parts = pattern.split(QLatin1Char(';'));
  for (QString& part : parts)
    if (part == QStringLiteral("*.*")) part = QStringLiteral("*");
  return parts.join(QLatin1Char(' '));  // Qt separates patterns by spaces
}

}  // namespace

QStringList NameFiltersOf(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const QString& pattern = parts[i + 1];
    if (description.isEmpty() && pattern.isEmpty()) continue;
    // Qt reads the patterns from the last pair of brackets: the description's own copy
    // of them gives way to the patterns as Qt must read them.
    const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
    if (description.endsWith(shown)) description.chop(shown.size());
    description = description.trimmed();
    filters << description + QLatin1Char(' ') + QLatin1Char('(') +
                   EveryFileForStarDotStar(pattern) + QLatin1Char(')');
  }
  return filters;
}

QString NearestExistingFolder(const QString& path) {
  QString folder = QFileInfo(path).absolutePath();
  while (!QFileInfo(folder).isDir()) {
    const QString parent = QFileInfo(folder).path();
    if (parent == folder) break;
    folder = parent;
  }
  return folder;
}

QtFileDialog::QtFileDialog() : dialog_(std::make_unique<QFileDialog>()) {
  dialog_->setWindowModality(Qt::ApplicationModal);
}

QtFileDialog::~QtFileDialog() = default;

QStringList QtFileDialog::Run(bool save) {
  QFileDialog& dialog = *dialog_;
  dialog.setWindowTitle(QString::fromStdString(dialog_title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save                               ? QFileDialog::AnyFile
                     : (flags & kAllowMultiSelect) != 0 ? QFileDialog::ExistingFiles
                                                        : QFileDialog::ExistingFile);
  // The program asks its own overwrite question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  QStringList filters = NameFiltersOf(filter);
  dialog.setNameFilters(filters.isEmpty() ? QStringList{QStringLiteral("All Files (*)")} : filters);
  if (!file_name.empty() && file_name.find('\0') == std::string::npos) {
    // The remembered name's folder may be gone by now: the dialog opens in its nearest
    // existing parent with the bare name, never in a folder of Qt's own choosing.
    const QString remembered = QString::fromStdString(file_name);
    dialog.setDirectory(NearestExistingFolder(remembered));
    dialog.selectFile(QFileInfo(remembered).fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

void QtFileDialog::ShowOpen() {
  QStringList chosen = Run(false);
  file_name.clear();
  if (chosen.size() == 1) {
    file_name = chosen.front().toStdString();
  } else if (chosen.size() > 1) {
    // Several files come back the classic way: their folder, then the bare names.
    file_name = QFileInfo(chosen.front()).absolutePath().toStdString();
    for (const QString& path : chosen) {
      file_name += '\0';
      file_name += QFileInfo(path).fileName().toStdString();
    }
  }
}

void QtFileDialog::ShowSave() {
  QStringList chosen = Run(true);
  file_name = chosen.isEmpty() ? std::string() : chosen.front().toStdString();
}

}  // namespace quillomar
