// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Form1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include "doclist/PathHelpers.h"
#include "doclist/SampleDocuments.h"
#include "finder/FinderSettings.h"
#include "finder/PhoneCountry.h"
#include "output/ListModel.h"
#include "shell/ApplicationTitle.h"
#include "shell/CountryList.h"
#include "shell/ListView.h"
#include "shell/MoreCountries.h"
#include "shell/PointerImages.h"
#include "shell/Twips.h"

namespace quillomar {
namespace {

constexpr std::string_view kFormLoadLocation = "in Brindlecast2021/08/31.Form1.Form_Load ";
constexpr std::string_view kCheck1Location = "in Brindlecast2021/08/31.Form1.Check1_Click ";
constexpr std::string_view kMatchLocation = "in Quillomar.Form1.Match_Click ";
constexpr std::string_view kCountryLocation = "in Quillomar.Form1.Country_Click ";

constexpr char kDocumentListTip[] =
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of "
    "window to reveal full names.";
constexpr char kResultsListTip[] =
    "Double-click item to remove it. Move | line to right and out of window to reveal full "
    "names.";

// The window's design, in twips.
constexpr int kClientWidth = 8040, kClientHeight = 7230;
constexpr int kMargin = 120, kColumnGap = 120;
constexpr int kButtonHeight = 405, kFrameHeight = 700;
constexpr int kDocumentListHeight = 1575, kResultsListHeight = 1935;
constexpr int kColumnWidth = 7000;

QFont DesignFont(double points) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);  // the system's sans-serif where Arial is missing
  font.setBold(true);
  font.setPointSizeF(points);
  return font;
}

// A length box's caption with its Alt mnemonic: the last digit, where no other box has
// it ("&7", "1&2"). The eleventh, 15, has none of its own (5 and 1 are taken): Alt+N
// brings the keyboard to the frame, and Tab to the box.
QString LengthCaption(int index) {
  QString caption = QString::fromStdString(PhoneLengthOptions::Caption(index));
  const int length = index + 5;
  if (length < 15) caption.insert(caption.size() - 1, QLatin1Char('&'));
  return caption;
}

// The rows a list keeps at the window's first size.
constexpr int kFirstRows = 8;

// The height a list needs to show `rows` rows under its header.
int RowsHeight(const QTreeView& list, int rows) {
  const int row = list.fontMetrics().height() + 8;  // the item view's margins included
  const int header = std::max(list.header()->sizeHint().height(), list.fontMetrics().height() + 8);
  return rows * row + header + 2 * list.frameWidth();
}

// The room the screen leaves a window inside its frame and title bar.
QSize RoomOnScreen(const QWidget* widget) {
  const QScreen* screen = widget->screen();
  if (screen == nullptr) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  constexpr int kFrameWidth = 16, kFrameHeight = 48;  // as most window managers draw them
  return screen->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
}

double Dpi(const QWidget* widget) {
  return widget->screen() != nullptr ? widget->screen()->logicalDotsPerInch() : 96.0;
}

}  // namespace

Form1::Form1(Form1Services services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      report_(services_.message_box),
      run_(lengths_, report_,
           services_.read_document ? services_.read_document : DocumentTextSource(ReadHere),
           services_.read_threads),
      application_title_(kProductTitle) {
  setObjectName(QStringLiteral("Form1"));
  BuildWidgets();
  WireLists();
  lengths_.SetChangeListener([this](int index, int state) {
    ShowTickState(index, state);
    StorePhoneLength(services_.settings, index, state);
  });
}

Form1::~Form1() = default;

QPushButton* Form1::AddButton(const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption));
  button->setObjectName(QString::fromUtf8(name));
  button->setMouseTracking(true);
  button->installEventFilter(this);
  return button;
}

void Form1::BuildWidgets() {
  const double dpi = Dpi(this);
  auto px = [dpi](int twips) { return TwipsToPixels(twips, dpi); };

  auto* client = new QWidget;
  client_ = client;
  client->setObjectName(QStringLiteral("Client"));
  client->setMouseTracking(true);
  client->installEventFilter(this);
  // On a screen too small for the controls (a large scale, a narrow screen) they scroll,
  // and the window with its status bar still fits; otherwise no scroll bar shows.
  auto* scroller = new QScrollArea;
  scroller->setObjectName(QStringLiteral("ClientScroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setWidgetResizable(true);
  scroller->setWidget(client);
  setCentralWidget(scroller);

  ListView1 = new ListView;
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setToolTip(QString::fromUtf8(kDocumentListTip));
  ListView2 = new ListView;
  ListView2->setObjectName(QStringLiteral("ListView2"));
  ListView2->setToolTip(QString::fromUtf8(kResultsListTip));
  for (ListView* list : {ListView1, ListView2}) {
    list->viewport()->setMouseTracking(true);
    list->setMinimumHeight(px(kButtonHeight * 2));
  }
  ListView2->viewport()->installEventFilter(this);

  // The documents the last run could not read, shown only when there are any.
  unreadable_caption_ = new QLabel;
  unreadable_caption_->setObjectName(QStringLiteral("UnreadableCaption"));
  unreadable_list_ = new ListView;
  unreadable_list_->setObjectName(QStringLiteral("UnreadableList"));
  unreadable_list_->setMinimumHeight(px(kButtonHeight * 2));
  unreadable_list_->setMaximumHeight(px(kButtonHeight * 3));
  unreadable_list_->setToolTip(QStringLiteral("Ctrl+C copies the selected reasons."));
  auto* copy = new QAction(QStringLiteral("Copy"), unreadable_list_);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, [this] { CopyUnreadable(); });
  unreadable_list_->addAction(copy);
  unreadable_list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  unreadable_caption_->hide();
  unreadable_list_->hide();

  show_documents_ = AddOptionTick("ShowDocuments", "Show &documents");
  show_context_ = AddOptionTick("ShowContext", "Show conte&xt");
  show_context_->setToolTip(QStringLiteral(
      "Phone numbers: the text before each number in its paragraph, in a column of its own"));
  show_type_ = AddOptionTick("ShowNumberType", "Show number t&ype");
  show_type_->setToolTip(
      QStringLiteral("Phone numbers: mobile, fixed line, toll free... in a column of its own"));
  unreadable_messages_ =
      AddOptionTick("UnreadableMessages", "A message for each &unreadable document");
  every_part_ =
      AddOptionTick("EveryPart", "Also read &headers, footers, notes, comments and text boxes");
  every_part_->setToolTip(
      QStringLiteral("Reads each document's headers and footers, footnotes and endnotes, "
                     "comments and text boxes after its main text"));

  scanned_pages_ = AddOptionTick("ReadScannedPages", "Read scanned pa&ges and pictures (slower)");
  scanned_pages_->setToolTip(
      QStringLiteral("Recognises the text of scanned PDF pages and of pictures (PNG, JPEG, TIFF, "
                     "BMP, GIF, WebP) with Tesseract, in English and the countries' languages"));

  buttons_[1] = AddButton("PushButton1", "&Add Word File(s)");
  buttons_[4] = AddButton("PushButton4", "Add All Word File(s) In &Folder");
  buttons_[3] = AddButton("PushButton3", "Clear &List");
  buttons_[8] = AddButton("PushButton8", "Load Sample/&Example Files");
  buttons_[7] = AddButton("PushButton7", "&Start Extracting");
  buttons_[6] = AddButton("PushButton6", "Save Results As &Text File");
  buttons_[2] = AddButton("PushButton2", "Save As Co&mma Delimited");
  buttons_[5] = AddButton("PushButton5", "&Copy Results To Clipboard");
  buttons_[9] = AddButton("PushButton9", "Clear &Results");
  buttons_[10] = AddButton("PushButton10", "Save As Excel &Workbook");
  void (Form1::*commands[11])() = {nullptr,
                                   &Form1::PushButton1_Click,
                                   &Form1::PushButton2_Click,
                                   &Form1::PushButton3_Click,
                                   &Form1::PushButton4_Click,
                                   &Form1::PushButton5_Click,
                                   &Form1::PushButton6_Click,
                                   &Form1::PushButton7_Click,
                                   &Form1::PushButton8_Click,
                                   &Form1::PushButton9_Click,
                                   &Form1::PushButton10_Click};
  for (int n = 1; n <= 10; ++n) {
    buttons_[n]->setFixedHeight(px(kButtonHeight));
    buttons_[n]->setAutoDefault(true);  // Enter on a focused button presses it
    connect(buttons_[n], &QPushButton::clicked, this, commands[n]);
  }

  // The phone-length boxes keep their designed places inside the frame.
  Frame1 = new QGroupBox(QStringLiteral("Phone &Number Length"));
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFixedHeight(px(kFrameHeight));
  Frame1->setMouseTracking(true);
  Frame1->installEventFilter(this);
  for (int i = 0; i < PhoneLengthOptions::kCount; ++i) {
    auto* box = new QCheckBox(LengthCaption(i), Frame1);
    box->setObjectName(QStringLiteral("Check1_%1").arg(i));
    box->setProperty("index", i);
    box->setMouseTracking(true);
    box->installEventFilter(this);
    connect(box, &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
    Check1[i] = box;
  }
  Frame1->setMinimumWidth(px(240 + 600 * PhoneLengthOptions::kCount));

  auto pair = [&](int left, int right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(px(kColumnGap));
    row->addWidget(buttons_[left], 1);
    row->addWidget(buttons_[right], 1);
    return row;
  };
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(px(kMargin), px(kMargin), px(kMargin), px(kMargin));
  layout->setSpacing(0);
  // The lists share the extra room in the proportion of their designed heights.
  layout->addWidget(ListView1, kDocumentListHeight);
  layout->addSpacing(px(1800 - 1695));
  layout->addLayout(pair(1, 4));
  layout->addSpacing(px(2310 - 2205));
  layout->addLayout(pair(3, 8));
  layout->addSpacing(px(2790 - 2715));
  layout->addWidget(Frame1);
  layout->addSpacing(px(60));
  layout->addLayout(BuildMatchChoice());
  // What is read and, in phone mode, which columns the results get.
  auto* reading = new QHBoxLayout;
  reading->setSpacing(px(kColumnGap * 2));
  reading->addWidget(every_part_);
  reading->addWidget(show_context_);
  reading->addWidget(show_type_);
  reading->addStretch(1);
  layout->addLayout(reading);
  // A row of its own: beside the others the window would be wider than a small screen.
  layout->addWidget(scanned_pages_);
  layout->addSpacing(px(3630 - 3490));
  layout->addWidget(buttons_[7]);
  layout->addSpacing(px(4155 - 4035));
  layout->addWidget(ListView2, kResultsListHeight);
  layout->addWidget(unreadable_caption_);
  layout->addWidget(unreadable_list_);
  auto* ticks = new QHBoxLayout;
  ticks->setSpacing(px(kColumnGap * 2));
  ticks->addWidget(show_documents_);
  ticks->addWidget(unreadable_messages_);
  ticks->addStretch(1);
  layout->addLayout(ticks);
  layout->addSpacing(px(6195 - 6090));
  auto* saves = pair(6, 2);  // the workbook beside the two other saves
  saves->addWidget(buttons_[10], 1);
  layout->addLayout(saves);
  layout->addSpacing(px(6705 - 6600));
  layout->addLayout(pair(5, 9));

  ApplyDesignFonts();
  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  statusBar()->setSizeGripEnabled(true);
  stop_button_ = new QPushButton(QStringLiteral("St&op"));
  stop_button_->setObjectName(QStringLiteral("StopButton"));
  stop_button_->setToolTip(QStringLiteral("Stop the run (Esc); the numbers found so far stay."));
  stop_button_->setAutoDefault(true);
  connect(stop_button_, &QPushButton::clicked, this, &Form1::RequestStop);
  statusBar()->addPermanentWidget(stop_button_);
  stop_button_->hide();
  // The first size: the design, with lists of at least kFirstRows rows each and room kept
  // for the list of unreadable documents, so that the lists keep their rows when it
  // shows; all of it within the screen, at any scale.
  const int documents_height =
      std::max(px(kDocumentListHeight), RowsHeight(*ListView1, kFirstRows));
  const int results_height = std::max(px(kResultsListHeight), RowsHeight(*ListView2, kFirstRows));
  const int unreadable_room =
      unreadable_list_->maximumHeight() + unreadable_caption_->sizeHint().height();
  ListView1->setFixedHeight(documents_height);
  ListView2->setFixedHeight(results_height);
  const QSize first(px(kClientWidth), px(kClientHeight) +
                                          (documents_height - px(kDocumentListHeight)) +
                                          (results_height - px(kResultsListHeight)) +
                                          unreadable_room + statusBar()->sizeHint().height());
  // Never smaller than the controls need, unless the screen is.
  const QSize needed = client->minimumSizeHint() + QSize(0, statusBar()->sizeHint().height());
  resize(first.expandedTo(needed).boundedTo(RoomOnScreen(this)));
  DescribeForScreenReaders();
  // From here on the lists take whatever room the window gives them.
  for (ListView* list : {ListView1, ListView2}) {
    list->setMinimumHeight(px(kButtonHeight * 2));
    list->setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

QLayout* Form1::BuildMatchChoice() {
  MatchDigits = new QRadioButton(QStringLiteral("D&igit counts"));
  MatchDigits->setObjectName(QStringLiteral("MatchDigits"));
  MatchDigits->setToolTip(QStringLiteral("Words whose digit count is ticked above"));
  MatchPhone = new QRadioButton(QStringLiteral("&Phone numbers"));
  MatchPhone->setObjectName(QStringLiteral("MatchPhone"));
  MatchPhone->setToolTip(
      QStringLiteral("Telephone numbers as people write them; national numbers read for the "
                     "country chosen here"));
  Country = new QComboBox;
  Country->setObjectName(QStringLiteral("Country"));
  for (const CountryEntry& entry : CountryEntries())
    Country->addItem(entry.name, QString::fromStdString(entry.code));
  Country->setMaxVisibleItems(20);
  // Styles that open the list over the chosen entry (Fusion among them) ignore the
  // limit and fill the screen with some 240 countries; a scrolled drop-down keeps it.
  Country->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // The box gives room to the further countries' button rather than to its longest name.
  Country->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Country->setMinimumContentsLength(16);
  more_countries_ = new MoreCountries;
  connect(MatchDigits, &QRadioButton::clicked, this, [this] { Match_Click(MatchMode::kDigits); });
  connect(MatchPhone, &QRadioButton::clicked, this, [this] { Match_Click(MatchMode::kPhone); });
  connect(Country, &QComboBox::activated, this, &Form1::Country_Click);
  connect(more_countries_, &MoreCountries::CodesChanged, this, &Form1::MoreCountries_Changed);
  auto* row = new QHBoxLayout;
  row->setSpacing(TwipsToPixels(kColumnGap, Dpi(this)));
  row->addWidget(MatchDigits);
  row->addWidget(MatchPhone);
  row->addWidget(Country, 1);
  row->addWidget(more_countries_);
  ShowFinderChoice();
  return row;
}

void Form1::ShowFinderChoice() {
  const bool phone = finder_choice_.mode == MatchMode::kPhone;
  MatchDigits->setChecked(!phone);
  MatchPhone->setChecked(phone);
  const std::vector<std::string> codes = SplitPhoneRegions(finder_choice_.region);
  const std::string first = codes.empty() ? finder_choice_.region : codes.front();
  Country->setCurrentIndex(Country->findData(QString::fromStdString(first)));
  Country->setEnabled(phone);
  more_countries_->SetCodes(codes, first);
  more_countries_->setEnabled(phone);
  if (show_context_) show_context_->setEnabled(phone);
  if (show_type_) show_type_->setEnabled(phone);
  Frame1->setEnabled(!phone);
}

void Form1::Match_Click(MatchMode mode) {
  if (mode == finder_choice_.mode) return;
  finder_choice_.mode = mode;
  ShowFinderChoice();
  ShowColumnsOfChoice();
  Guard guard(report_, kMatchLocation);
  guard.Step(100, [&] { StoreMatchMode(services_.settings, mode); });
}

void Form1::ShowColumnsOfChoice() {
  // An empty results list shows the columns the next run will fill; rows of an earlier
  // run keep theirs until the next run replaces them.
  if (ListView2->Count() > 0) return;
  std::vector<std::string> headers{"Results"};
  for (std::string& header : ExtraColumnsOf(finder_choice_)) headers.push_back(std::move(header));
  SetResultColumns(headers);
}

void Form1::Country_Click(int index) {
  const std::string region = Country->itemData(index).toString().toStdString();
  if (!region.empty()) StoreCountries(region);
}

void Form1::MoreCountries_Changed() {
  StoreCountries(Country->currentData().toString().toStdString());
}

// The countries in order, the country box's `first`, then the further ones ticked: the
// finder's list and the setting.
void Form1::StoreCountries(const std::string& first) {
  std::string region = first;
  for (const std::string& code : more_countries_->Codes())
    if (code != first) region += "," + code;
  if (region.empty() || region == finder_choice_.region) return;
  finder_choice_.region = region;
  ShowFinderChoice();
  Guard guard(report_, kCountryLocation);
  guard.Step(100, [&] { StorePhoneCountry(services_.settings, region); });
}

void Form1::ApplyDesignFonts() {
  setFont(DesignFont(9));
  for (QPushButton* button : buttons_)
    if (button != nullptr) button->setFont(DesignFont(11.25));
  QFont status = DesignFont(9);
  status.setBold(false);
  statusBar()->setFont(status);
  const double dpi = Dpi(this);
  for (int i = 0; i < PhoneLengthOptions::kCount; ++i) {
    int designed = TwipsToPixels(i < 5 ? 495 : 550, dpi);
    int room = TwipsToPixels(600, dpi) - 2;
    int width = std::min(room, std::max(designed, Check1[i]->sizeHint().width()));
    Check1[i]->setGeometry(TwipsToPixels(240 + 600 * i, dpi), TwipsToPixels(300, dpi), width,
                           std::max(TwipsToPixels(255, dpi), Check1[i]->sizeHint().height()));
  }
}

bool Form1::Form_Load() {
  Guard guard(report_, kFormLoadLocation);
  guard.Step(100, [&] { ApplySkin(); });
  bool hand_present = false;
  guard.Step(104,
             [&] { hand_present = IsFilePresent(services_.program_folder + kHandPointerFile); });
  if (hand_present) guard.Step(106, [&] { LoadHandPointer(); });
  const std::string snapshot_key(kSnapshotKey);
  guard.Step(108, [&] {
    if (services_.settings.ReadSetting(snapshot_key).empty())
      StoreSampleList(services_.settings, services_.program_folder, Yielder());
  });
  guard.Step(124, [&] {
    if (services_.settings.ReadSetting(snapshot_key).empty())
      StoreSampleList(services_.settings, services_.program_folder, Yielder());
  });
  guard.Step(126, [&] { setWindowTitle(QString::fromUtf8(kProductTitle)); });
  guard.Step(126, [&] { setWindowIcon(QIcon(QPixmap::fromImage(DrawProgramIcon()))); });
  guard.Step(126, [&] { SetApplicationTitle(); });
  guard.Step(128, [&] { ListView1->AddColumn(QStringLiteral(" Word File(s)")); });
  guard.Step(130, [&] { ListView1->SetColumnWidthTwips(1, kColumnWidth); });
  guard.Step(132, [&] { ListView2->AddColumn(QStringLiteral("Results")); });
  guard.Step(134, [&] { ListView2->SetColumnWidthTwips(1, kColumnWidth); });
  guard.Run([&] {
    ListView2->AddColumn(QString::fromLatin1(kDocumentColumn));
    document_column_ = ListView2->ColumnCount();
    unreadable_list_->AddColumn(QString::fromLatin1(kDocumentColumn));
    unreadable_list_->AddColumn(QStringLiteral("Reason"));
    unreadable_list_->SetColumnWidthTwips(1, kColumnWidth / 2);
  });
  RestorePhoneLengths(lengths_, services_.settings, guard);
  guard.Step(146, [&] {
    finder_choice_ = RestoreFinderChoice(services_.settings, SystemPhoneRegion());
    ShowFinderChoice();
    ShowColumnsOfChoice();
  });
  RestoreOptionTicks(guard);
  RestoreWindowGeometry();
  bool go_on = true;
  guard.Step(148, [&] {
    go_on = services_.can_start_reader ? CheckWordInstalled(*this, services_.can_start_reader)
                                       : CheckWordInstalled(*this);
  });
  return go_on;
}

void Form1::ApplySkin() {
  // The skin is a Qt style sheet; without the file the window keeps the platform's look.
  const QString path = QString::fromStdString(services_.program_folder + kSkinFile);
  if (!QFile::exists(path)) return;
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  QFile skin(path);
  if (!skin.open(QIODevice::ReadOnly))
    throw Failure("Unable to load skin: " + skin.errorString().toStdString());
  const QByteArray sheet = skin.read(1 << 20);
  setStyleSheet(QString::fromUtf8(sheet));
}

void Form1::LoadHandPointer() {
  const QImage hand =
      ReadPicture(QString::fromStdString(services_.program_folder + kHandPointerFile));
  if (hand.isNull()) throw Failure("Invalid picture");
  hand_cursor_ = QCursor(QPixmap::fromImage(hand), kHandHotSpot.x(), kHandHotSpot.y());
}

void Form1::SetApplicationTitle() {
  application_title_ = ApplicationTitleFrom(kProductTitle);
}

void Form1::ShowTickState(int index, int state) {
  QCheckBox* box = Check1[index];
  box->setTristate(state == kGrey);  // only a stored 2 gives the grey state
  box->setCheckState(state == kTicked ? Qt::Checked
                     : state == kGrey ? Qt::PartiallyChecked
                                      : Qt::Unchecked);
}

void Form1::Check1_Click(int index) {
  // A click ticks or unticks (never grey). Every box is stored, not only the clicked one:
  // the next start restores all eleven only when "Phone Length0" is there.
  const int state = Check1[index]->checkState() == Qt::Checked ? kTicked : kUnticked;
  Check1[index]->setTristate(false);
  Guard guard(report_, kCheck1Location);
  guard.Step(100, [&] {
    lengths_.SetTickState(index, state);
    StoreAllPhoneLengths(services_.settings, lengths_);
  });
}

void Form1::SetMousePointer(int pointer) {
  mouse_pointer_ = pointer;
  switch (pointer) {
    case kHourglass:
      setCursor(Qt::WaitCursor);
      break;
    case kArrowPointer:
      setCursor(Qt::ArrowCursor);
      break;
    case kHandPointer:
      if (hand_cursor_) {
        setCursor(*hand_cursor_);
        break;
      }
      [[fallthrough]];  // no picture loaded: the ordinary pointer
    default:
      unsetCursor();
  }
}

void Form1::PointerOver(QObject* watched) {
  if (mouse_pointer_ == kHourglass) return;
  const bool over_button = std::find(buttons_.begin(), buttons_.end(), watched) != buttons_.end();
  const int pointer = over_button ? kHandPointer : kDefaultPointer;
  if (pointer != mouse_pointer_) SetMousePointer(pointer);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // A move that a button ignored comes on to the background; only moves over the
    // background itself count there.
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (widget != client_ || widget->childAt(at) == nullptr) PointerOver(watched);
  }
  return QMainWindow::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event) {
  // Closing ends the program at once, also in the middle of a command: the command's
  // next yield tells it to stop, and the event loop is left as soon as it returns.
  StoreWindowGeometry();
  yield_.SetEnding();
  event->accept();
  QCoreApplication::quit();
}

void Form1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && run_.ExtractionBusy()) {
    RequestStop();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace quillomar
