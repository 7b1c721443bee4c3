#include "ui/Rename_U.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <limits>

#include "controls/KVEdit.h"
#include "controls/Label3D.h"
#include "controls/UiFont.h"
#include "controls/UpDownEx.h"
#include "engine/SeriesTemplate.h"
#include "engine/EntryText.h"
#include "files/ClashMarks.h"
#include "files/RowColour.h"
#include "platform/Path.h"
#include "ui/Background.h"
#include "ui/WindowPlacement.h"

namespace velkaro {

namespace {

constexpr int kClientWidth = 500;
constexpr int kClientHeight = 442;
// The dialog size the placement is worked out for.
constexpr int kPlacementWidth = 508;
constexpr int kPlacementHeight = 474;

// Byte strings from the file system shown as text; invalid sequences only
// look replaced, the bytes themselves stay untouched.
QString shown(const std::string& bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

QByteArray asBytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

TLabel3D* makeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new TLabel3D(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTransparent(true);
  label->setTextShadowColor(clSilver);
  label->setCaption(caption);
  return label;
}

}  // namespace

// The two columns over the dialog's rows. The rows are the dialog's; the model
// only shows them and is told when they change.
class TSeriesRowModel : public QAbstractTableModel {
 public:
  TSeriesRowModel(const std::vector<TSeriesRow>& rows, const std::vector<TClash>& marks, QObject* parent)
      : QAbstractTableModel(parent), FRows(rows), FMarks(marks) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const std::size_t r = static_cast<std::size_t>(index.row());
    const TClash mark = r < FMarks.size() ? FMarks[r] : TClash::None;
    switch (role) {
      case Qt::DisplayRole: return shown(index.column() == 0 ? FRows[r].OldName : FRows[r].NewName);
      case Qt::ToolTipRole:
        if (mark != TClash::None) return QString::fromStdString(ClashReason(mark));
        return {};
      case Qt::ForegroundRole:
        if (const auto rgb = MarkForeground(mark)) return QBrush(QColor(rgb->Red, rgb->Green, rgb->Blue));
        return {};
    }
    return {};
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("Alter Name") : QStringLiteral("Neuer Name");
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  void beginReplace() { beginResetModel(); }
  void endReplace() { endResetModel(); }
  void newNamesChanged() {
    if (!FRows.empty()) emit dataChanged(index(0, 0), index(static_cast<int>(FRows.size()) - 1, 1));
  }

 private:
  const std::vector<TSeriesRow>& FRows;
  const std::vector<TClash>& FMarks;
};

QPoint SeriesDialogPosition(const QRect& mainWindowFrame) {
  return {mainWindowFrame.left() + HalfTowardZero(mainWindowFrame.width() - kPlacementWidth),
          mainWindowFrame.top() + HalfTowardZero(mainWindowFrame.height() - kPlacementHeight)};
}

TRenameDlg::TRenameDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RenameDlg"));
  setWindowTitle(QStringLiteral("Serien umbenennen"));
  // A fixed border with only the close box: without the customize hint the
  // window manager would add its usual boxes and a resizable frame.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(LayoutUiFont());
  setFixedSize(kClientWidth, kClientHeight);

  // The rows' model comes first: setting EAnfang's first value recomputes them.
  FModel = new TSeriesRowModel(FRows, FMarks, this);
  FBevel1 = new QFrame(this);
  FBevel1->setObjectName(QStringLiteral("Bevel1"));
  FBevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  createLabels();
  createInputs();
  createList();
  createButtons();
  setTabOrder(FVorlage, FEAnfang);
  setTabOrder(FEAnfang, FAnfang);
  setTabOrder(FAnfang, FLV);
  setTabOrder(FLV, FButton1);
  setTabOrder(FButton1, FButton2);
  layoutControls();
}

TRenameDlg::~TRenameDlg() {
  // Hiding moves the focus, and a combo box losing it may report a pick: let
  // that happen while the rows still exist, then hear nothing more.
  hide();
  for (QObject* sender : {static_cast<QObject*>(FVorlage), static_cast<QObject*>(FVorlage->lineEdit()),
                          static_cast<QObject*>(FEAnfang), static_cast<QObject*>(FAnfang)})
    disconnect(sender, nullptr, this, nullptr);
}

void TRenameDlg::createLabels() {
  FLabel3D3 = makeLabel(this, "Label3D3",
                        QStringLiteral("Wählen Sie eine Vorlage mit der Sie die Dateien umbenennen."));
  FLabel3D3->setAutoSize(false);
  QFont heading = LayoutUiFont(kLargeUiFontPixels);
  heading.setBold(true);
  FLabel3D3->setFont(heading);
  FLabel3D3->setAlignment(TAlignment::taCenter);
  FLabel3D3->setLayout(TTextLayout::tlCenter);
  FLabel3D3->setTextStyle(TTextStyle::taShadow);

  FLabel3D4 = makeLabel(this, "Label3D4", QString());
  FLabel3D4->setAutoSize(false);
  FLabel3D4->setWordWrap(true);
  FLabel3D4->setTextOffsetHorz(10);
  FLabel3D4->setLayout(TTextLayout::tlCenter);
  FLabel3D4->setText(
      {QStringLiteral("- Verwenden Sie das Zeichen # um Positionen direkt numerisch einzugeben."),
       QStringLiteral("- Verwenden Sie das Zeichen * um den Originaldateinamen in das Muster einzufügen.")});

  FLabel3D1 = makeLabel(this, "Label3D1", QStringLiteral("Vorlage"));
  FLabel3D1->move(24, 88);
  FLabel3D2 = makeLabel(this, "Label3D2", QStringLiteral("Anfangen bei"));
  FLabel3D2->move(24, 114);
}

void TRenameDlg::createInputs() {
  FVorlage = new QComboBox(this);
  FVorlage->setObjectName(QStringLiteral("Vorlage"));
  FVorlage->setEditable(true);
  // The history grows only on OK, and typed text is never completed or
  // re-cased from it: the template is exactly what the user typed.
  FVorlage->setInsertPolicy(QComboBox::NoInsert);
  FVorlage->setCompleter(nullptr);
  FVorlage->setGeometry(96, 88, 225, 21);
  // Only the user's changes count, never a text set by code.
  connect(FVorlage->lineEdit(), &QLineEdit::textEdited, this, [this] {
    FTemplate = UpToNul(FVorlage->currentText().toStdString());
    VorlageChange();
  });
  connect(FVorlage, &QComboBox::activated, this, [this](int index) {
    // A picked entry keeps the exact bytes it was stored with.
    FTemplate = FVorlage->itemData(index).toByteArray().toStdString();
    VorlageChange();
  });

  FEAnfang = new TIntEdit(this);
  FEAnfang->setObjectName(QStringLiteral("EAnfang"));
  FEAnfang->setGeometry(96, 112, 81, 21);
  FEAnfang->setEnterActive(false);
  connect(FEAnfang, &TIntEdit::OnChange, this, [this] { EAnfangChange(); });
  FEAnfang->setValue(1);

  FAnfang = new TUpDownEx(this);
  FAnfang->setObjectName(QStringLiteral("Anfang"));
  FAnfang->setMin(-32767);
  FAnfang->setMax(32767);
  FAnfang->setIncrement(1);
  FAnfang->setWrap(false);
  FAnfang->setPosition(0);
  FAnfang->setTabStop(true);
  FAnfang->setGeometry(177, 112, 19, 21);
  connect(FAnfang, &TUpDownEx::OnChange, this,
          [this](QObject*, std::int16_t position) { AnfangChange(position); });
}

void TRenameDlg::createList() {
  FLV = new QTreeView(this);
  FLV->setObjectName(QStringLiteral("LV"));
  FLV->setModel(FModel);
  FLV->setRootIsDecorated(false);
  FLV->setItemsExpandable(false);
  FLV->setUniformRowHeights(true);
  FLV->setSortingEnabled(false);
  FLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FLV->setSelectionMode(QAbstractItemView::SingleSelection);
  FLV->setSelectionBehavior(QAbstractItemView::SelectRows);
  FLV->setMouseTracking(false);
  FLV->header()->setSectionsClickable(false);
  FLV->header()->setSectionsMovable(false);
  // "Neuer Name" takes what the list has left, so the two columns never need
  // a scroll bar sideways, also when the rows need one downwards.
  FLV->header()->setStretchLastSection(false);
  FLV->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FLV->setColumnWidth(0, 240);
  FLV->setColumnWidth(1, 235);
  FLV->header()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void TRenameDlg::createButtons() {
  FButton1 = new QPushButton(QStringLiteral("OK"), this);
  FButton1->setObjectName(QStringLiteral("Button1"));
  FButton1->setDefault(true);
  connect(FButton1, &QPushButton::clicked, this, &QDialog::accept);
  FButton2 = new QPushButton(QStringLiteral("Abbrechen"), this);
  FButton2->setObjectName(QStringLiteral("Button2"));
  // Esc rejects through QDialog itself, as a cancel button would.
  connect(FButton2, &QPushButton::clicked, this, &QDialog::reject);
}

// The designed 500 x 442 layout, stretched: the frame, heading and help follow
// the width, the list follows both, the buttons keep to the bottom right.
void TRenameDlg::layoutControls() {
  const int dw = width() - kClientWidth;
  const int dh = height() - kClientHeight;
  FBevel1->setGeometry(10, 8, 480 + dw, 137);
  FLabel3D3->setGeometry(10, 8, 480 + dw, 33);
  FLabel3D4->setGeometry(10, 39, 480 + dw, 42);
  FLV->setGeometry(10, 160, 479 + dw, 241 + dh);
  FButton1->setGeometry(328 + dw, 409 + dh, 75, 25);
  FButton2->setGeometry(414 + dw, 409 + dh, 75, 25);
}

void TRenameDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layoutControls();
}

void TRenameDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintTiled(painter, rect());
}

void TRenameDlg::SetRows(std::vector<TSeriesRow> rows) {
  FModel->beginReplace();
  FRows = std::move(rows);
  FMarks.clear();
  FModel->endReplace();
}

void TRenameDlg::SetTemplateText(const std::string& text) {
  FTemplate = text;
  showTemplate(shown(text));
}

// Shows text in Vorlage with no history entry picked, so the arrow keys start
// at the top of the history. Raises no change.
void TRenameDlg::showTemplate(const QString& text) {
  FVorlage->setCurrentIndex(-1);
  FVorlage->setEditText(text);
}

void TRenameDlg::SetStartNumber(std::int32_t number) {
  FStart = number;
  FEAnfang->setValue(number);
}

void TRenameDlg::ApplyTemplate() {
  std::vector<std::string> oldNames;
  oldNames.reserve(FRows.size());
  for (const TSeriesRow& row : FRows) oldNames.push_back(row.OldName);
  const std::vector<std::string> newNames = velkaro::ApplyTemplate(FTemplate, FStart, oldNames);
  for (std::size_t i = 0; i < FRows.size(); ++i) FRows[i].NewName = newNames[i];
  FMarks.assign(FRows.size(), TClash::None);
  if (!FFolder.empty()) {
    const std::string folder = IncludeTrailingDelimiter(FFolder);
    std::vector<TPlannedMove> moves;
    moves.reserve(FRows.size());
    for (const TSeriesRow& row : FRows) moves.push_back({folder + row.OldName, folder + row.NewName});
    FMarks = AnalyseMoves(moves, folder).Marks;
  }
  FModel->newNamesChanged();
}

void TRenameDlg::SetTemplateHistory(const std::vector<std::string>& history) {
  const QString text = FVorlage->currentText();
  FVorlage->clear();
  for (const std::string& entry : history) FVorlage->addItem(shown(entry), asBytes(entry));
  showTemplate(text);
}

std::vector<std::string> TRenameDlg::TemplateHistory() const {
  std::vector<std::string> history;
  history.reserve(static_cast<std::size_t>(FVorlage->count()));
  for (int i = 0; i < FVorlage->count(); ++i)
    history.push_back(FVorlage->itemData(i).toByteArray().toStdString());
  return history;
}

void TRenameDlg::AppendTemplate(const std::string& text) {
  const QString current = FVorlage->currentText();
  FVorlage->addItem(shown(text), asBytes(text));
  showTemplate(current);
}

void TRenameDlg::PlaceOver(const QWidget& mainWindow) {
  // Over the middle of the main window, but whole on the screen even when the
  // main window reaches past its edge.
  const QSize outer = OuterSize(*this, QSize(kPlacementWidth, kPlacementHeight));
  move(KeptOnScreen(QRect(SeriesDialogPosition(mainWindow.frameGeometry()), outer), AvailableArea(mainWindow)));
}

void TRenameDlg::VorlageChange() { ApplyTemplate(); }

void TRenameDlg::EAnfangChange() {
  FStart = FEAnfang->Value();
  ApplyTemplate();
}

// The spinner rests at 0 and only says which way: one step per click, and
// never below 0 through it (a typed negative number steps up to 0).
void TRenameDlg::AnfangChange(std::int16_t Position) {
  if (Position > 0) {
    if (FStart < std::numeric_limits<std::int32_t>::max()) ++FStart;
  } else {
    FStart = FStart > 0 ? FStart - 1 : 0;
  }
  if (FStart < 0) FStart = 0;
  FAnfang->setPosition(0);
  FEAnfang->setValue(FStart);
}

}  // namespace velkaro
