// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtSettings.h"

#include <QSettings>

#include "base/ErrorReport.h"

namespace quillomar {
namespace {
constexpr char kSection[] = "Quillomar/";
QString KeyOf(const std::string& key) {
  return kSection + QString::fromStdString(key);
}
}  // namespace

QtSettings::QtSettings()
    : settings_(
          std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Kestrune")) {}

QtSettings::QtSettings(const QString& ini_path)
    : settings_(std::make_unique<QSettings>(ini_path, QSettings::IniFormat)) {}

QtSettings::~QtSettings() = default;

QString QtSettings::FileName() const {
  return settings_->fileName();
}

std::string QtSettings::ReadSetting(const std::string& key, const std::string& fallback) const {
  // A damaged file reads as empty (QSettings reports FormatError and keeps no values),
  // so every read falls back to its default.
  QVariant value = settings_->value(KeyOf(key));
  if (!value.isValid()) return fallback;
  return value.toString().toStdString();
}

void QtSettings::WriteSetting(const std::string& key, const std::string& value) {
  settings_->setValue(KeyOf(key), QString::fromStdString(value));
  settings_->sync();
  if (settings_->status() == QSettings::AccessError)
    throw Failure("Could not save the setting \"" + key + "\" to " +
                  settings_->fileName().toStdString());
}

}  // namespace quillomar
