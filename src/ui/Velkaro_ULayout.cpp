// The main window's controls at their places, with their texts, hints, tags,
// ranges and first states, and the wiring of their events to the handlers.
#include <algorithm>

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "controls/Colors.h"
#include "controls/KVEdit.h"
#include "controls/KVStatusBar.h"
#include "controls/Label3D.h"
#include "controls/UiFont.h"
#include "controls/UpDownEx.h"
#include "engine/SetFields.h"
#include "ui/Background.h"
#include "ui/CommandTags.h"
#include "ui/EntryListModel.h"
#include "ui/EntryListView.h"
#include "ui/OptionBox.h"
#include "ui/ToolStrip.h"
#include "ui/Velkaro_U.h"

namespace velkaro {

namespace {

constexpr int kToolStripHeight = 23;
constexpr int kListHeight = 364;
constexpr int kStatusBarHeight = 22;
constexpr int kToolButtonWidth = 90;
constexpr int kToolButtonHeight = 21;
constexpr int kToolSeparator = 8;
// "Rückgängig", "Wiederherstellen" and "weitere Regeln ..." share what the
// window's first width leaves after the list's buttons, with the keys in the
// tool tips.
constexpr int kUndoButtonWidth = 62;
constexpr int kHistoryButtonWidth = 76;
constexpr int kMoreRulesButtonWidth = 77;

// Every control carries the name it has in the program's vocabulary; the
// Set's controls are found by it (findFieldControls).
template <class Control>
Control* named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// A caption label of the rule, option and command areas: transparent, fixed
// size, text centred vertically.
TLabel3D* makeLabel(QWidget* parent, const char* name, const QRect& place, const QString& caption) {
  auto* label = named(new TLabel3D(parent), name);
  label->setAutoSize(false);
  label->setTransparent(true);
  label->setLayout(TTextLayout::tlCenter);
  label->setCaption(caption);
  label->setGeometry(place);
  return label;
}

// The read-only number beside an up-down: white, silent, Enter stays.
TIntEdit* makeNumber(QWidget* parent, const char* name, const QRect& place) {
  auto* edit = named(new TIntEdit(parent), name);
  edit->setReadOnly(true);
  edit->setColor(clWhite);
  edit->setBeep(false);
  edit->setEnterActive(false);
  edit->setFocusPolicy(Qt::ClickFocus);  // Tab goes on to its up-down, which steps the number
  edit->setGeometry(place);
  return edit;
}

// The up-down of a number of the Set, with the field's range and start value.
TUpDownEx* makeUpDown(QWidget* parent, TSetField field, const QRect& place, TIntEdit* buddy, const QString& hint) {
  const TSetFieldInfo& f = SetFieldInfo(field);
  auto* upDown = named(new TUpDownEx(parent), f.Name);
  upDown->setOrientation(TUDOrientation::udVertical);
  upDown->setWrap(false);
  upDown->setTabStop(true);
  upDown->setMin(f.Range.Min);
  upDown->setMax(f.Range.Max);
  upDown->setIncrement(f.Range.Increment);
  upDown->setGeometry(place);
  upDown->setAssociate(buddy);
  upDown->setPosition(f.Start);
  upDown->setToolTip(hint);
  return upDown;
}

// The input of a text of the Set; texts start empty.
template <class Edit>
Edit* makeText(QWidget* parent, TSetField field, const QRect& place, const QString& hint) {
  auto* edit = named(new Edit(parent), SetFieldInfo(field).Name);
  edit->setGeometry(place);
  edit->setToolTip(hint);
  QPalette pal = edit->palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  edit->setPalette(pal);
  SetTag(edit, TCommandTag::Stale);
  return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, int y, const QString& caption, const QString& hint,
                        TCommandTag tag, bool enabled) {
  auto* button = named(new QPushButton(caption, parent), name);
  button->setGeometry(600, y, 180, 22);
  button->setToolTip(hint);
  button->setEnabled(enabled);
  button->setAutoDefault(false);
  SetTag(button, tag);
  return button;
}

}  // namespace

void TForm1::FormCreate() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Velkaro"));
  // Client sizes: the design's 885 x 687 and 800 x 600 are outer sizes with a
  // frame of 8 x 34 pixels.
  resize(877, 653);
  setMinimumSize(792, 566);
  setFont(LayoutUiFont());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  createRuleInputs();
  createOptions();
  createCommandButtons();
  createToolStrip();
  createList();
  createStatusBar();
  findFieldControls();

  Timer1 = named(new QTimer(this), "Timer1");
  Timer1->setSingleShot(true);
  Timer1->setInterval(1000);
  SetTag(Timer1, TCommandTag::Preview);
  UpdateList->setEnabled(false);
}

void TForm1::createRuleInputs() {
  using F = TSetField;
  Label3D12 = makeLabel(this, "Label3D12", {10, 12, 143, 21}, QStringLiteral("Leerzeichen einfügen (Stelle)"));
  InsertSpaceE = makeNumber(this, "InsertSpaceE", {156, 12, 30, 21});
  InsertSpace = makeUpDown(this, F::InsertSpace, {186, 12, 16, 21}, InsertSpaceE,
                           QStringLiteral("An welcher Stelle soll ein Leerzeichen eingefügt werden."));
  Label3D3 = makeLabel(this, "Label3D3", {10, 42, 87, 21}, QStringLiteral("Anfang löschen"));
  FE01 = makeNumber(this, "FE01", {110, 42, 18, 21});
  LoescheAnfang = makeUpDown(
      this, F::LoescheAnfang, {128, 42, 16, 21}, FE01,
      QStringLiteral("Stellen Sie hier ein wie viele Zeichen am Anfang gelöscht werden sollen."));
  Label3D14 = makeLabel(this, "Label3D14", {156, 42, 87, 21}, QStringLiteral("Ende löschen"));
  IntEdit1 = makeNumber(this, "IntEdit1", {251, 42, 18, 21});
  LoescheEnde = makeUpDown(
      this, F::LoescheEnde, {269, 42, 16, 21}, IntEdit1,
      QStringLiteral("Stellen Sie hier ein wie viele Zeichen am Ende gelöscht werden sollen."));

  Label3D15 = makeLabel(this, "Label3D15", {10, 73, 103, 21}, QStringLiteral("Anfang löschen bis"));
  KillAnfang = makeText<QLineEdit>(this, F::KillAnfang, {110, 73, 35, 21},
                                   QStringLiteral("bis zu welchen Zeichen soll gelöscht werden."));
  Label3D4 = makeLabel(this, "Label3D4", {156, 73, 93, 21}, QStringLiteral("Ende löschen ab"));
  KillEnde = makeText<QLineEdit>(this, F::KillEnde, {251, 73, 35, 21},
                                 QStringLiteral("ab welchen Zeichen soll gelöscht werden."));
  Label3D5 = makeLabel(this, "Label3D5", {10, 119, 143, 21}, QStringLiteral("zu entfernende Zeichen"));
  KillChar = makeText<QLineEdit>(this, F::KillChar, {156, 119, 130, 21},
                                 QStringLiteral("welche Zeichen sollen aus dem Namen entfernt werden."));
  Label3D1 = makeLabel(this, "Label3D1", {10, 150, 45, 21}, QStringLiteral("Ersetze"));
  ER = makeText<TFormatEdit>(this, F::ER, {55, 150, 70, 21}, QStringLiteral("wlche Zeichen sollen ersetzt werden."));
  Label3D2 = makeLabel(this, "Label3D2", {168, 150, 45, 21}, QStringLiteral("durch"));
  DU = makeText<TFormatEdit>(this, F::DU, {217, 150, 70, 21},
                             QStringLiteral("mit welchen Zeichen soll ersetzt werden."));
  ER->setEnterActive(false);
  DU->setEnterActive(false);

  // The divider is the left edge of a 9 x 240 bevel.
  Bevel1 = named(new QFrame(this), "Bevel1");
  Bevel1->setFrameShape(QFrame::VLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(304, 1, 2, 240);
}

void TForm1::createOptions() {
  struct TOption {
    QCheckBox** box;
    TSetField field;
    QPoint boxAt;
    TLabel3D** label;
    const char* labelName;
    QRect labelAt;
    TCommandTag labelTag;
    const char* caption;
    const char* hint;
  };
  using F = TSetField;
  using C = TCommandTag;
  const TOption options[] = {
      {&Trennen, F::Trennen, {314, 15}, &Label3D6, "Label3D6", {325, 11, 175, 21}, C::TrennenLabel,
       "Trennen zwischen Klein und Groß", "Wenn nach einem kleinem Buchstaben sofort der große kommt."},
      {&gross, F::gross, {314, 39}, &Label3D7, "Label3D7", {325, 35, 175, 21}, C::grossLabel,
       "Anfangsbuchstaben in Großschrift", "Alle Buchstaben vor dennen ein Leerzeichen steht werden groß geschrieben."},
      {&Upper, F::Upper, {314, 63}, &Label3D8, "Label3D8", {325, 59, 175, 21}, C::UpperLabel,
       "alles in Großschrift", "soll alles groß geschrieben werden."},
      {&AutoVerzeichnis, F::AutoVerzeichnis, {314, 87}, &Label3D11, "Label3D11", {325, 83, 175, 21}, C::AutoVerzeichnisLabel,
       "neues Unterverzeichnis", "soll anhand des Namens ein neues Unterverzeichnis erstellt werden."},
      {&Tauschen, F::Tauschen, {314, 111}, &Label3D17, "Label3D17", {325, 107, 175, 21}, C::TauschenLabel,
       "erste Wort nach hinten", "schiebt das vorderste Wort nach hinten."},
      {&AutoNum, F::AutoNum, {314, 159}, &Label3D10, "Label3D10", {325, 155, 80, 21}, C::AutoNumLabel,
       "Auto Num", "Soll automatisch nummeriert werden."},
      {&AutoUpdate, F::AutoUpdate, {314, 183}, &Label3D9, "Label3D9", {325, 179, 80, 21}, C::AutoUpdateLabel,
       "Auto Update", "soll nach einer Änderrung automatisch die Liste erneuert werden."},
      {&AutoDel, F::AutoDel, {602, 95}, &Label3D13, "Label3D13", {614, 91, 169, 21}, C::AutoDelLabel,
       "Bearbeitete aus Liste entfernen", "wenn erfolgreich bearbeitet aus Liste entfernen."},
      {&Umbenennen, F::Umbenennen, {602, 119}, &Label3D16, "Label3D16", {614, 115, 169, 21}, C::UmbenennenLabel,
       "mit Umbenennen", "Nicht nur verschieben, sondern auch umbenennen."},
  };
  for (const TOption& o : options) {
    auto* box = named(new TOptionBox(this), SetFieldInfo(o.field).Name);
    box->setGeometry(o.boxAt.x(), o.boxAt.y(), 12, 12);
    box->setChecked(SetFieldInfo(o.field).Start != 0);
    box->setToolTip(QString::fromUtf8(o.hint));
    SetTag(box, TCommandTag::Stale);
    *o.box = box;

    TLabel3D* label = makeLabel(this, o.labelName, o.labelAt, QString::fromUtf8(o.caption));
    label->setTextOffsetHorz(5);
    label->setToolTip(QString::fromUtf8(o.hint));
    SetTag(label, o.labelTag);
    *o.label = label;
    FOptionLabelBoxes[OptionLabelIndex(o.labelTag)] = box;
  }

  AutoNumDigit = makeNumber(this, "AutoNumDigit", {408, 155, 57, 21});
  ChangeNum = makeUpDown(this, F::ChangeNum, {465, 155, 16, 21}, AutoNumDigit,
                         QStringLiteral("wieviel Stellen sollen angefügt werden."));
  AutoUpdateTime = makeNumber(this, "AutoUpdateTime", {408, 179, 57, 21});
  ChangeTime = makeUpDown(this, F::ChangeTime, {465, 179, 16, 21}, AutoUpdateTime,
                          QStringLiteral("nach wieviel Millisekunden soll ein Update durchgeführt werden."));
}

void TForm1::createCommandButtons() {
  using C = TCommandTag;
  Aktion = makeButton(this, "Aktion", 10, QStringLiteral("alles übernehmen ..."), {}, C::Apply, false);
  Verzeichnisse =
      makeButton(this, "Verzeichnisse", 35, QStringLiteral("nur Verzeichnisse anlegen"), {}, C::Folders, false);
  RenameFiles = makeButton(this, "RenameFiles", 60, QStringLiteral("Serien umbenennen"),
                           QStringLiteral("alle markierten Dateien als Serie umbenennen."), C::Series, false);
  Laden = makeButton(this, "Laden", 161, QStringLiteral("Set laden ... (Strg+L)"), {}, C::Load, true);
  Speichern = makeButton(this, "Speichern", 184, QStringLiteral("Set speichern ... (Strg + S)"), {}, C::Save, true);
  Reset = makeButton(this, "Reset", 207, QStringLiteral("Reset (F10)"), {}, C::Reset, true);
}

void TForm1::createToolStrip() {
  // The strip's panel shows the button face; the tool bar on it is flat and
  // transparent, so its red colour stays a property and never covers the panel.
  Panel1 = named(new QWidget(this), "Panel1");
  Panel1->setAutoFillBackground(true);
  QPalette panelPalette = Panel1->palette();
  panelPalette.setColor(QPalette::Window, ToQColor(clBtnFace));
  Panel1->setPalette(panelPalette);

  TB = named(new QWidget(Panel1), "TB");
  QPalette barPalette = TB->palette();
  barPalette.setColor(QPalette::Window, Qt::red);
  TB->setPalette(barPalette);
  TB->setAutoFillBackground(false);

  struct TTool {
    QToolButton** button;
    const char* name;
    const char* caption;
    TCommandTag tag;
    bool separatorBefore;
    const char* hint = "";
    int width = kToolButtonWidth;
    int stretch = 75;  // narrower letters, so the longest captions fit their buttons with the margins
  };
  const TTool tools[] = {
      {&Dir, "Dir", "Verzeichnis (F2)", TCommandTag::Dir, false},
      {&UpdateList, "UpdateList", "Aktualisieren (F5)", TCommandTag::Preview, false},
      {&WahlAlle, "WahlAlle", "alle wählen", TCommandTag::CheckAll, true},
      {&WahlMark, "WahlMark", "markierte wählen", TCommandTag::CheckSelected, false},
      {&AbwahlAlle, "AbwahlAlle", "alle abwählen", TCommandTag::UncheckAll, true},
      {&AbwahlMark, "AbwahlMark", "markierte abwählen", TCommandTag::UncheckSelected, false},
      {&EntfList, "EntfList", "aus Liste entfernen", TCommandTag::RemoveSelected, true},
      {&Rueckgaengig, "Rueckgaengig", "Rückgängig", TCommandTag::Undo, true, "Rückgängig (Strg+Z)",
       kUndoButtonWidth},
      {&Wiederherstellen, "Wiederherstellen", "Wiederherstellen", TCommandTag::Redo, false,
       "Wiederherstellen (Strg+Y)", kHistoryButtonWidth},
      {&WeitereRegeln, "WeitereRegeln", "weitere Regeln ...", TCommandTag::MoreRules, false, kMoreRulesOffHint,
       kMoreRulesButtonWidth, 70},
  };
  int x = 0;
  for (const TTool& t : tools) {
    if (t.separatorBefore) x += kToolSeparator;
    auto* button = named(new QToolButton(TB), t.name);
    button->setText(QString::fromUtf8(t.caption));
    button->setToolTip(QString::fromUtf8(t.hint));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(x, 1, t.width, kToolButtonHeight);
    QFont narrow = button->font();
    narrow.setStretch(t.stretch);
    button->setFont(narrow);
    button->setEnabled(t.tag == TCommandTag::Dir || t.tag == TCommandTag::MoreRules);
    SetTag(button, t.tag);
    *t.button = button;
    x += t.width;
  }
  FToolStripMore = MakeToolStripMore(TB);
}

void TForm1::createList() {
  LV = named(new TEntryListView(this), "LV");
  SetTag(LV, TCommandTag::Stale);
  FModel = new TEntryListModel(FList, this);
  LV->setModel(FModel);
  FModel->AttachSelection(LV->selectionModel());
}

void TForm1::createStatusBar() {
  KVS = named(new TKVStatusBar(this), "KVS");
  KVS->setAlign(TAlign::alNone);  // placed by layoutBottomStack
  KVS->setStylePanel(TStyle::bsNone);
  KVS->setColor(clBtnFace);
  KVS->setPicture(BackgroundTile());

  const auto makeField = [this](const char* name, bool sizedToText) {
    auto* label = named(new TLabel3D(KVS), name);
    label->setAutoSize(false);
    label->setBorderStyle(TLabelBorderStyle::sbsLowered);
    label->setFontColor(clNavy);
    label->setTextShadowColor(clSilver);
    label->setTextStyle(TTextStyle::taShadow);
    label->setTextOffsetHorz(5);
    label->setLayout(TTextLayout::tlCenter);
    label->setAutoSize(sizedToText);
    return label;
  };
  // The bar gives each field its band; the window places them across it
  // (layoutStatusFields), so the counters keep their order whatever their widths.
  L1 = makeField("L1", false);
  ListAnzahl = makeField("ListAnzahl", true);
  MarkAnzahl = makeField("MarkAnzahl", true);
  // Shown only while the last preview found clashes, left of the counters.
  KonfliktAnzahl = makeField("KonfliktAnzahl", true);
  KonfliktAnzahl->setFontColor(clMaroon);
  KonfliktAnzahl->setVisible(false);
}

// L1 fills the bar up to the counters; MarkAnzahl stands at the right end,
// ListAnzahl left of it, and the clash count, while shown, left of that.
void TForm1::layoutStatusFields() {
  MarkAnzahl->move(KVS->width() - MarkAnzahl->width(), MarkAnzahl->y());
  ListAnzahl->move(MarkAnzahl->x() - ListAnzahl->width(), ListAnzahl->y());
  int left = ListAnzahl->x();
  if (KonfliktAnzahl->isVisible()) {
    KonfliktAnzahl->move(left - KonfliktAnzahl->width(), ListAnzahl->y());
    left = KonfliktAnzahl->x();
  }
  L1->setGeometry(0, L1->y(), std::max(0, left), L1->height());
  KVS->AlignControls();
}

void TForm1::connectHandlers() {
  connectFieldControls();
  for (TLabel3D* label :
       {Label3D6, Label3D7, Label3D8, Label3D11, Label3D17, Label3D10, Label3D9, Label3D13, Label3D16})
    connect(label, &TLabel3D::OnClick, this, &TForm1::BClick);
  for (QPushButton* button : {Aktion, Verzeichnisse, RenameFiles, Laden, Speichern, Reset})
    connect(button, &QPushButton::clicked, this, [this, button] { BClick(button); });
  for (QToolButton* button : {Dir, UpdateList, WahlAlle, WahlMark, AbwahlAlle, AbwahlMark, EntfList, Rueckgaengig,
                               Wiederherstellen, WeitereRegeln})
    connect(button, &QToolButton::clicked, this, [this, button] { BClick(button); });
  connect(Timer1, &QTimer::timeout, this, [this] { BClick(Timer1); });

  connect(FModel, &TEntryListModel::ItemSelectionChanged, this, &TForm1::LVSelectItem);
  // A click on a row's own check box counts like a double click on the row:
  // the counter and "Serien umbenennen" follow, and the preview is stale.
  connect(FModel, &TEntryListModel::EntryCheckToggled, this, [this] { checkMarkToggled(); });
  connect(LV, &TEntryListView::DoubleClicked, this, &TForm1::LVDblClick);
  connect(LV->header(), &QHeaderView::sectionClicked, this, &TForm1::LVColumnClick);
}

// Every change of a field's control makes the preview stale, through BClick
// or, for the up-downs, ChangeUpDown. AutoDel's box has no handler: a click
// only toggles it.
void TForm1::connectFieldControls() {
  for (const TSetFieldInfo& f : kSetFields) {
    if (!f.ChangeMakesPreviewStale) continue;
    switch (f.Kind) {
      case TFieldKind::Number:
        connect(numberControl(f.Field), &TUpDownEx::OnChange, this, &TForm1::ChangeUpDown);
        break;
      case TFieldKind::Text:
        if (auto* formatEdit = qobject_cast<TFormatEdit*>(textControl(f.Field))) {
          connect(formatEdit, &TFormatEdit::OnChange, this, &TForm1::BClick);
        } else {
          QLineEdit* edit = textControl(f.Field);
          connect(edit, &QLineEdit::textChanged, this, [this, edit] { BClick(edit); });
        }
        break;
      case TFieldKind::Flag: {
        QCheckBox* box = flagControl(f.Field);
        connect(box, &QCheckBox::toggled, this, [this, box] { BClick(box); });
        break;
      }
    }
  }
}

// Upper controls keep their places; tool strip, list and status bar stand
// against the bottom edge with fixed heights, reaching up over the upper
// controls when the window is lower than designed.
void TForm1::layoutBottomStack() {
  const int w = width();
  const int statusTop = height() - kStatusBarHeight;
  const int listTop = statusTop - kListHeight;
  const int stripTop = listTop - kToolStripHeight;
  Panel1->setGeometry(0, stripTop, w, kToolStripHeight);
  TB->setGeometry(0, 0, w, kToolStripHeight);
  LayOutToolStrip(TB, FToolStripMore);
  LV->setGeometry(0, listTop, w, kListHeight);
  KVS->setGeometry(0, statusTop, w, kStatusBarHeight);
  Panel1->raise();
  LV->raise();
  KVS->raise();
  layoutStatusFields();
}

}  // namespace velkaro
