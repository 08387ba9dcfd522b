// SPDX-License-Identifier: GPL-3.0-or-later
// Form1's own options beside the phone lengths: the "Show documents", "Show context",
// "Show number type", unreadable-message and every-part ticks, and the window's place on
// the screen. Each is kept in the
// settings; an absent key gives the behaviour the window has always had.
#include <QCheckBox>
#include <QHeaderView>

#include "run/OcrLanguages.h"
#include "shell/Form1.h"
#include "shell/ListView.h"

namespace quillomar {
namespace {

constexpr char kShowDocumentsKey[] = "Show Documents";
constexpr char kUnreadableMessagesKey[] = "Unreadable Messages";
constexpr char kEveryPartKey[] = "Every Part";
constexpr char kScannedPagesKey[] = "Read Scanned Pages";
constexpr char kShowContextKey[] = "Show Context";
constexpr char kShowNumberTypeKey[] = "Show Number Type";
constexpr char kWindowGeometryKey[] = "Window Geometry";

constexpr std::string_view kOptionLocation = "in Brindlecast2021/08/31.Form1.OptionTick_Click ";

// The results column's width while the document column shows beside it.
constexpr int kNumberColumnTwips = 2400;
constexpr int kColumnTwips = 7000;

}  // namespace

QCheckBox* Form1::AddOptionTick(const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption));
  box->setObjectName(QString::fromUtf8(name));
  box->setMouseTracking(true);
  box->installEventFilter(this);
  return box;
}

void Form1::RestoreOptionTicks(Guard& guard) {
  const Settings& settings = services_.settings;
  guard.Run([&] {
    show_documents_->setChecked(settings.ReadSetting(kShowDocumentsKey, "0") == "1");
    unreadable_messages_->setChecked(settings.ReadSetting(kUnreadableMessagesKey, "1") == "1");
    every_part_->setChecked(settings.ReadSetting(kEveryPartKey, "0") == "1");
    scanned_pages_->setChecked(settings.ReadSetting(kScannedPagesKey, "0") == "1");
    show_context_->setChecked(settings.ReadSetting(kShowContextKey, "0") == "1");
    show_type_->setChecked(settings.ReadSetting(kShowNumberTypeKey, "0") == "1");
  });
  PhoneColumnTick_Click();
  connect(show_context_, &QCheckBox::clicked, this, [this] {
    PhoneColumnTick_Click();
    OptionTick_Click(show_context_, kShowContextKey);
  });
  connect(show_type_, &QCheckBox::clicked, this, [this] {
    PhoneColumnTick_Click();
    OptionTick_Click(show_type_, kShowNumberTypeKey);
  });
  ShowDocumentsColumn(show_documents_->isChecked());
  connect(show_documents_, &QCheckBox::clicked, this, [this] {
    ShowDocumentsColumn(show_documents_->isChecked());
    OptionTick_Click(show_documents_, kShowDocumentsKey);
  });
  connect(unreadable_messages_, &QCheckBox::clicked, this,
          [this] { OptionTick_Click(unreadable_messages_, kUnreadableMessagesKey); });
  connect(every_part_, &QCheckBox::clicked, this,
          [this] { OptionTick_Click(every_part_, kEveryPartKey); });
  connect(scanned_pages_, &QCheckBox::clicked, this,
          [this] { OptionTick_Click(scanned_pages_, kScannedPagesKey); });
}

std::string Form1::ChosenOcrLanguages() const {
  return scanned_pages_->isChecked() ? OcrLanguagesForCountries(finder_choice_.region)
                                     : std::string();
}

// The next run lists the columns ticked (phone mode only: digit counts have none).
void Form1::PhoneColumnTick_Click() {
  finder_choice_.context = show_context_->isChecked();
  finder_choice_.type = show_type_->isChecked();
  ShowColumnsOfChoice();
}

DocumentParts Form1::ChosenParts() const {
  return every_part_->isChecked() ? DocumentParts::kAll : DocumentParts::kMain;
}

void Form1::OptionTick_Click(QCheckBox* box, const char* key) {
  Guard guard(report_, kOptionLocation);
  guard.Step(100, [&] { services_.settings.WriteSetting(key, box->isChecked() ? "1" : "0"); });
}

void Form1::ShowDocumentsColumn(bool shown) {
  // Without the document column the numbers' column fills the list as it always did.
  ListView2->ShowColumn(document_column_, shown);
  ListView2->SetColumnWidthTwips(1, shown ? kNumberColumnTwips : kColumnTwips);
}

void Form1::RestoreWindowGeometry() {
  const std::string stored = services_.settings.ReadSetting(kWindowGeometryKey);
  if (!stored.empty()) restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(stored)));
}

void Form1::StoreWindowGeometry() {
  // Closing must not be held up by a settings store that refuses the write.
  try {
    services_.settings.WriteSetting(kWindowGeometryKey, saveGeometry().toBase64().toStdString());
  } catch (const std::exception&) {
  }
}

}  // namespace quillomar
