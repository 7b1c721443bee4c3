// Every control of the series dialog and the error dialog as the windows
// are designed: position, size, caption, tool tip, range and first state.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "controls/KVEdit.h"
#include "controls/Label3D.h"
#include "controls/UpDownEx.h"
#include "ui/Fehler_U.h"
#include "ui/Rename_U.h"

namespace velkaro {
namespace {

// What a control shows as its caption or content.
QString shownText(const QWidget* w) {
  // A label's caption wins; only when it is empty do its text lines count, joined with newlines.
  // That is why the row for Label3D4 expects the help sentences with a newline between them.
  if (const auto* label = qobject_cast<const TLabel3D*>(w))
    return label->Caption().isEmpty() ? label->Text().Lines().join(QLatin1Char('\n')) : label->Caption();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  // Compares the number held, not the text drawn, so the way the edit formats it plays no part
  // here.
  if (const auto* edit = qobject_cast<const TIntEdit*>(w)) return QString::number(edit->Value());
  // Other widgets, such as Bevel1 and LV, give a null QString, which equals the empty text in
  // their rows.
  return {};
}

// Negative, so no designed width can be mistaken for it. Rows give it for the height as well, but
// only the width is looked at.
constexpr int kSizedToText = -1;

// One expected control, looked up by its object name. The geometry is compared exactly unless the
// width is kSizedToText or widensForText is set.
struct ControlRow {
  const char* name;
  QRect geometry;  // width and height kSizedToText: sized to the caption
  QString text;
  // Wider than designed where this platform's letters need it.
  bool widensForText = false;
};

// Must return void, because ASSERT_NE leaves the function with a plain return: a missing control
// ends the check of the rows after it, while the calling test carries on.
void expectControls(const QWidget& window, const std::vector<ControlRow>& rows) {
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    const auto* w = window.findChild<QWidget*>(QString::fromLatin1(row.name));
    ASSERT_NE(w, nullptr);
    if (row.geometry.width() == kSizedToText) {
      // The position stays usable with negative sizes: {24, 88, -1, -1} still has its top left
      // corner at 24, 88.
      EXPECT_EQ(w->pos(), row.geometry.topLeft());
      // Measured in the control's own font, since the width of the caption depends on the
      // platform's letters.
      EXPECT_GT(w->width(), QFontMetrics(w->font()).horizontalAdvance(row.text));
    } else if (row.widensForText) {
      EXPECT_EQ(w->pos(), row.geometry.topLeft());
      EXPECT_EQ(w->height(), row.geometry.height());
      EXPECT_GE(w->width(), row.geometry.width());
    } else {
      EXPECT_EQ(w->geometry(), row.geometry);
    }
    EXPECT_EQ(shownText(w), row.text);
    EXPECT_EQ(w->toolTip(), QString()) << "the dialogs have no hints";
    EXPECT_TRUE(w->isEnabled());
    // isHidden() asks whether the control itself was hidden. isVisible() would not do, as it also
    // needs a shown window and the tests that call this do not show theirs.
    EXPECT_FALSE(w->isHidden());
  }
}

// Every text line of a label fits its width after the text offset: drawn in
// as many lines as it has.
void expectLinesFit(const TLabel3D& label) {
  // Picks its lines by the same rule as shownText: the caption if there is one, else the text
  // lines.
  const QFontMetrics metrics(label.font());
  const QStringList lines =
      label.Caption().isEmpty() ? label.Text().Lines() : QStringList{label.Caption()};
  // In a label 480 wide with a text offset of 10, a line may take up to 468 pixels: 468 + 10 + 2 =
  // 480.
  for (const QString& line : lines)
    EXPECT_LE(metrics.horizontalAdvance(line) + label.TextOffsetHorz() + 2, label.width()) << line.toStdString();
}

// Looks at the dialog as constructed, before any rows or template are set, so the values below are
// its first state.
TEST(DialogControlsTest, SeriesDialog) {
  TRenameDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Serien umbenennen"));
  EXPECT_EQ(dlg.size(), QSize(500, 442));
  EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize()) << "a fixed border";
  // Only the close box: no minimise, maximise or help box.
  const Qt::WindowFlags flags = dlg.windowFlags();
  // With this hint Qt drops its default title bar buttons, so the other flags decide which ones
  // appear.
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));

  const QString help1 = QStringLiteral("- Verwenden Sie das Zeichen # um Positionen direkt numerisch einzugeben.");
  const QString help2 =
      QStringLiteral("- Verwenden Sie das Zeichen * um den Originaldateinamen in das Muster einzufügen.");
  const QString help3 = QStringLiteral("- Verwenden Sie <Aufnahme>, <Kamera> ... um Werte aus den Dateien einzufügen.");
  // Neighbours are meant to line up: EAnfang ends at 96 + 81 = 177, where its up-down Anfang
  // begins, and LV and Button2 both end at 489. Change such numbers together.
  expectControls(dlg, {
      {"Bevel1", {10, 8, 480, 137}, {}},
      {"Label3D3", {10, 8, 480, 33}, QStringLiteral("Wählen Sie eine Vorlage mit der Sie die Dateien umbenennen.")},
      {"Label3D4", {10, 39, 480, 42}, help1 + QLatin1Char('\n') + help2 + QLatin1Char('\n') + help3},
      {"Label3D1", {24, 88, kSizedToText, kSizedToText}, QStringLiteral("Vorlage")},
      {"Vorlage", {96, 88, 225, 21}, {}},
      {"Label3D2", {24, 114, kSizedToText, kSizedToText}, QStringLiteral("Anfangen bei")},
      {"EAnfang", {96, 112, 81, 21}, QStringLiteral("1")},
      {"Anfang", {177, 112, 19, 21}, {}},
      {"Platzhalter", {323, 88, 17, 21}, QStringLiteral("<>")},
      {"NachAufnahmezeit", {212, 114, 120, 17}, QStringLiteral("nach Aufnahmezeit nummerieren"), true},
      {"LV", {10, 160, 479, 241}, {}},
      {"Button1", {328, 409, 75, 25}, QStringLiteral("OK")},
      {"Button2", {414, 409, 75, 25}, QStringLiteral("Abbrechen")},
  });

  // The captions stay left of their inputs, the help in its two lines, the
  // heading in one.
  for (const TLabel3D* caption : {dlg.findChild<TLabel3D*>(QStringLiteral("Label3D1")),
                                  dlg.findChild<TLabel3D*>(QStringLiteral("Label3D2"))})
    EXPECT_LE(caption->x() + caption->width(), 96) << caption->Caption().toStdString();
  expectLinesFit(*dlg.Label3D3());
  expectLinesFit(*dlg.Label3D4());
  // The option shows its whole text and leaves the frame's right part free.
  QCheckBox* byDate = dlg.NachAufnahmezeit();
  EXPECT_GE(byDate->width(), byDate->sizeHint().width());
  // The option starts at 212, so it may grow from its designed 120 pixels to 188 at most.
  EXPECT_LE(byDate->x() + byDate->width(), 400);
  EXPECT_FALSE(byDate->isChecked());
  EXPECT_TRUE(dlg.Label3D3()->font().bold());
  EXPECT_EQ(dlg.Label3D3()->font().pixelSize(), 13);
  EXPECT_EQ(dlg.Label3D4()->TextOffsetHorz(), 10);
  EXPECT_TRUE(dlg.Label3D4()->WordWrap());

  EXPECT_TRUE(dlg.Vorlage()->isEditable());
  EXPECT_EQ(dlg.Vorlage()->count(), 0);
  EXPECT_EQ(dlg.FStartNumber(), 1);
  EXPECT_FALSE(dlg.EAnfang()->EnterActive());
  const TUpDownEx& anfang = *dlg.Anfang();
  EXPECT_EQ(anfang.Min(), -32767);
  EXPECT_EQ(anfang.Max(), 32767);
  // The up-down starts at 0 although EAnfang and FStartNumber start at 1, so its position cannot
  // be read as the start number.
  EXPECT_EQ(anfang.Position(), 0);
  EXPECT_EQ(anfang.Increment(), 1);
  EXPECT_FALSE(anfang.Wrap());
  EXPECT_TRUE(anfang.TabStop());
  EXPECT_TRUE(dlg.Button1()->isDefault());
  EXPECT_FALSE(dlg.Button2()->isDefault());

  const QHeaderView* header = dlg.LV()->header();
  EXPECT_EQ(header->sectionSize(0), 240);
  EXPECT_FALSE(header->sectionsClickable());
  EXPECT_EQ(dlg.LV()->model()->rowCount(), 0);
}

// The list never scrolls sideways: with more rows than it shows, "Neuer
// Name" gives up the room the scroll bar downwards takes.
TEST(DialogControlsTest, SeriesListHasNoScrollBarSideways) {
  TRenameDlg dlg;
  std::vector<TSeriesRow> rows;
  // Sixty rows, IMG_1000.jpg to IMG_1059.jpg, are more than a list 241 pixels high can show, which
  // brings up the vertical scroll bar.
  for (int i = 0; i < 60; ++i) rows.push_back({"IMG_" + std::to_string(1000 + i) + ".jpg", {}, nullptr});
  dlg.SetRows(std::move(rows));
  dlg.SetTemplateText("Urlaub ####");
  dlg.ApplyTemplate();
  dlg.show();
  // The widths and the scroll bars are only settled once the window is laid out on screen, and
  // isVisible() is false before that.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  EXPECT_TRUE(dlg.LV()->verticalScrollBar()->isVisible());
  EXPECT_FALSE(dlg.LV()->horizontalScrollBar()->isVisible());
  // The columns fill the viewport exactly, with neither a gap on the right nor anything to scroll
  // to.
  EXPECT_EQ(dlg.LV()->header()->length(), dlg.LV()->viewport()->width());
  EXPECT_EQ(dlg.LV()->header()->sectionSize(0), 240);
  // Of the list's 479 pixels the first column keeps 240. The remaining 239 are shared by the
  // frame, the scroll bar and this column, which must still get more than 200.
  EXPECT_GT(dlg.LV()->header()->sectionSize(1), 200);
}

TEST(DialogControlsTest, ErrorDialog) {
  TFehler dlg;
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Fehler bei Dateibearbeitung"));
  const Qt::WindowFlags flags = dlg.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Equal limits would fix the size, as they do in the series dialog.
  EXPECT_NE(dlg.minimumSize(), dlg.maximumSize()) << "a sizeable frame";

  expectControls(dlg, {
      {"Image1", {8, 8, 32, 32}, {}},
      {"Label3D1", {48, 8, 433, 105}, {}},
      {"Label3D13", {60, 123, 181, 21}, QStringLiteral("diesen Dialog nicht mehr anzeigen ..."), true},
      {"Button1", {408, 120, 75, 25}, QStringLiteral("Schließen")},
  });
  expectLinesFit(*dlg.Label3D13());
  // From x = 60 the label may widen up to 347 pixels before it touches Button1 at 408.
  EXPECT_LT(dlg.Label3D13()->x() + dlg.Label3D13()->width(), dlg.Button1()->x());
  EXPECT_EQ(dlg.Label3D1()->font().pixelSize(), 13);
  EXPECT_TRUE(dlg.Label3D1()->WordWrap());
  EXPECT_EQ(dlg.Label3D1()->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(dlg.Label3D1()->Layout(), TTextLayout::tlCenter);
  EXPECT_TRUE(dlg.Label3D1()->Transparent());
  EXPECT_EQ(dlg.Label3D13()->Layout(), TTextLayout::tlCenter);
  EXPECT_TRUE(dlg.Label3D13()->Transparent());
  EXPECT_TRUE(dlg.Button1()->isDefault());
  // A picture that failed to load would leave a null pixmap.
  EXPECT_FALSE(dlg.Image1()->pixmap().isNull());

  // The box: the designed 12 x 12 at 45, 127, or the style's larger box
  // centred there; its caption "Show" is clipped away.
  const QCheckBox& show = *dlg.Show();
  EXPECT_EQ(show.text(), QStringLiteral("Show"));
  EXPECT_FALSE(show.isChecked());
  // QRect::center() rounds to whole pixels, here 50, 132. A box 16 pixels wide at x = 43 has the
  // same horizontal centre and ends at 59, still left of the label.
  EXPECT_EQ(show.geometry().center(), QRect(45, 127, 12, 12).center());
  EXPECT_GE(show.width(), 12);
  EXPECT_LT(show.x() + show.width(), 60) << "left of its caption label";
  // The Tab key should lead from the button to the box, so the order in the focus chain matters.
  EXPECT_EQ(dlg.Button1()->nextInFocusChain(), &show);
}

}  // namespace
}  // namespace velkaro
