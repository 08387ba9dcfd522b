// SPDX-License-Identifier: GPL-3.0-or-later
// Settings kept by QSettings in an INI file per user: $XDG_CONFIG_HOME/Kestrune.ini
// (default ~/.config/Kestrune.ini), group "Quillomar".
#pragma once

#include <QString>
#include <memory>

#include "platform/Settings.h"

class QSettings;

namespace quillomar {

class QtSettings : public Settings {
 public:
  QtSettings();                                  // the user's own store
  explicit QtSettings(const QString& ini_path);  // a given file (tests, portable use)
  ~QtSettings() override;

  std::string ReadSetting(const std::string& key, const std::string& fallback = {}) const override;
  void WriteSetting(const std::string& key, const std::string& value) override;

  QString FileName() const;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace quillomar
