// The main window's life: creation, the start sequence, painting, resizing,
// the key preview and the shutdown.
#include "ui/Velkaro_U.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "controls/Label3D.h"
#include "persist/Settings.h"
#include "platform/FileExists.h"
#include "platform/UserFolders.h"
#include "platform/Path.h"
#include "ui/Background.h"
#include "ui/EntryListModel.h"
#include "ui/EntryListView.h"
#include "ui/Fehler_U.h"
#include "ui/MinimizeName.h"
#include "ui/ModalDialogs.h"
#include "ui/MoreRules_U.h"
#include "ui/Progress_U.h"
#include "ui/Rename_U.h"
#include "ui/WindowPlacement.h"

namespace velkaro {

namespace {
// The window as designed, frame included: the client area of 877 x 653 in a
// frame of 8 x 34.
const QSize kDesignedOuterSize(885, 687);
}  // namespace

TForm1::TForm1(const std::string& exeDir, IModalDialogs& dialogs, QWidget* parent)
    : QWidget(parent), FDialogs(dialogs), FExeDirValue(IncludeTrailingDelimiter(exeDir)) {
  FormCreate();
  connectHandlers();
  layoutBottomStack();
  // The error dialog first, then the series dialog, as the start creates them.
  FFehler = std::make_unique<TFehler>(this);
  FRenameDlg = std::make_unique<TRenameDlg>(this);
  FMoreRulesDlg = std::make_unique<TMoreRulesDlg>(this);
  connect(FMoreRulesDlg.get(), &TMoreRulesDlg::Changed, this, [this] { moreRulesChanged(); });
  FProgressDlg = std::make_unique<TProgressDlg>(this);
  // Key preview: the window sees every key release before the focused control.
  qApp->installEventFilter(this);
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  // The children go only after the members: the list view and its model must
  // go first, while the entry list they look at still exists.
  delete LV;
  LV = nullptr;
  delete FModel;
  FModel = nullptr;
}

void TForm1::Start(const std::optional<std::string>& folder) {
  if (const QScreen* s = screen())
    move(PlaceMainWindow(s->geometry(), s->availableGeometry(), OuterSize(*this, kDesignedOuterSize)));

  const TSettings settings = LoadSettings(settingsPath());
  // A folder named at start that is not there is said so; the remembered
  // folder stays, for this start and the next.
  FSelectedPath = settings.Path;
  if (folder && IsFolder(*folder)) {
    FSelectedPath = *folder;
  } else if (folder) {
    FDialogs.ShowMessage(this, QStringLiteral("Das Verzeichnis %1 gibt es nicht").arg(QString::fromUtf8(*folder)));
  }
  FRenameDlg->SetTemplateHistory(settings.RenameList);
  FRenameDlg->SetByDate(settings.SeriesByDate);
  FList.SetNaturalOrder(settings.NaturalOrder);  // before the folder is listed
  FMoreRulesDlg->SetNaturalOrder(settings.NaturalOrder);
  showMoreRulesState();

  if (!FSelectedPath.empty()) {
    showPath();
    listFolder();
    updateUndoButtons();
    BClick(LV);
    setEntryCount();
  }
  if (FileExists(standardSetPath())) loadSetFile(standardSetPath());
}

void TForm1::FormCloseQuery() {
  // A failed save is shown and the close goes on: nothing on screen is lost
  // that the next start would need, and a window that cannot be closed
  // would be worse. The settings are written also after a failed Set.
  // The configuration folder is made on the first save; when that fails the
  // two saves below say so in their own words.
  CreateProgramFilesFolder(FExeDirValue);
  try {
    SaveSet(standardSetPath(), CurrentSet(), FList.MoreRules());
  } catch (const std::exception& e) {
    FDialogs.ShowMessage(this, QString::fromUtf8(e.what()));
  }
  TSettings settings;
  settings.Path = FSelectedPath;
  settings.RenameList = FRenameDlg->TemplateHistory();
  settings.SeriesByDate = FRenameDlg->ByDate();
  settings.NaturalOrder = FList.NaturalOrder();
  try {
    SaveSettings(settingsPath(), settings);
  } catch (const std::exception& e) {
    FDialogs.ShowMessage(this, QString::fromUtf8(e.what()));
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

void TForm1::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintTiled(painter, rect());
  // The red frame around the three apply buttons; right and bottom exclusive.
  const int left = Aktion->x() - 2;
  const int top = Aktion->y() - 2;
  const int right = Aktion->x() + Aktion->width() + 2;
  const int bottom = RenameFiles->y() + RenameFiles->height() + 2;
  painter.setPen(QPen(Qt::red, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(left, top, right - left - 1, bottom - top - 1);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutBottomStack();
  showPath();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease:
      if (isFirstKeyDelivery(watched, event)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) FormKeyUp(key->key(), key->modifiers());
      }
      break;
    case QEvent::KeyPress:
      // A new key in this window: a later release may come in the memory of
      // the last one. Keys of other windows (a dialog that a command opened
      // while its release still climbs) leave the mark alone.
      if (const auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this)
        FKeyEvent = nullptr;
      break;
    case QEvent::Resize:
      if (watched == L1) showPath();  // the status bar laid out its fields anew
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// A key event climbs from the focused control to its parents, passing the
// application's filter each time; only its first delivery counts, also when
// the command it ran showed a dialog meanwhile.
bool TForm1::isFirstKeyDelivery(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  if (event == FKeyEvent && FKeyReceiver && widget != FKeyReceiver && widget->isAncestorOf(FKeyReceiver))
    return false;
  FKeyEvent = event;
  FKeyReceiver = widget;
  return true;
}

void TForm1::showPath() {
  if (!L1) return;
  const QFontMetrics metrics(L1->font());
  L1->setCaption(MinimizeName(QString::fromStdString(FSelectedPath), metrics, L1->width() - 10));
}

std::string TForm1::standardSetPath() const { return FExeDirValue + kStandardSetName; }

std::string TForm1::settingsPath() const { return FExeDirValue + kSettingsFileName; }

}  // namespace velkaro
