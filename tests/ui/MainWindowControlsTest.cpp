// Every control of the main window as the window is first shown: where it
// stands, what it says, its tool tip, its tag, its range and its first state.
// Controls are found by their names, so the names are checked too.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "controls/KVEdit.h"
#include "controls/KVStatusBar.h"
#include "controls/Label3D.h"
#include "controls/UpDownEx.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

// Only rows whose control turns out to be a TUpDownEx have these three numbers compared. An
// up-down given kNoRange would therefore be held to 0, 0, 0 and fail unless it really stood so.
struct TRange {
  int min, max, step;
};

// One row is all that checkRows expects of one control. Rows are filled by position, so a field
// added or moved here shifts the values of both tables. The German texts are compared as UTF-8,
// the encoding toStdString returns, so this source has to be saved and compiled as UTF-8.
struct TControlRow {
  // Looked up through fromLatin1, unlike the caption and the hint, so a name has to stay plain
  // ASCII to be found.
  const char* name;
  // The name the meta-object reports, namespace included. It is the exact class: a QLineEdit row
  // fails for a derived edit that has a meta-object of its own, which is why ER is listed as
  // velkaro::TFormatEdit.
  const char* className;
  // The test for "no place given" is isNull, which needs width and height both 0. A rectangle with
  // just one of them 0 is still compared.
  QRect at;             // in the window's client area; empty: placed by its parent's rule
  const char* caption;  // a label's caption or a button's text
  const char* hint;
  // A control without a "Tag" property reads as 0 too, so 0 does not tell a missing tag from one
  // set to 0.
  int tag;              // 0: none
  TRange range;         // up-downs only
  // Numbers are written as text, since firstStateOf turns a position or value into a string: the
  // up-down with position 1000 is "1000" here. Labels, frames and panels have no such state and
  // take "".
  const char* first;    // "on"/"off" for boxes, "enabled"/"disabled" for buttons, else the text or position
};

// Filler for rows that are not up-downs; checkRows does not look at the range of those.
constexpr TRange kNoRange{0, 0, 0};

// The rule inputs, options, numbers and command buttons.
const TControlRow kUpperArea[] = {
    {"Label3D12", "velkaro::TLabel3D", {10, 12, 143, 21}, "Leerzeichen einfügen (Stelle)", "", 0, kNoRange, ""},
    {"InsertSpaceE", "velkaro::TIntEdit", {156, 12, 30, 21}, "", "", 0, kNoRange, "0"},
    {"InsertSpace", "velkaro::TUpDownEx", {186, 12, 16, 21}, "",
     "An welcher Stelle soll ein Leerzeichen eingefügt werden.", 0, {0, 100, 1}, "0"},
    {"Label3D3", "velkaro::TLabel3D", {10, 42, 87, 21}, "Anfang löschen", "", 0, kNoRange, ""},
    {"FE01", "velkaro::TIntEdit", {110, 42, 18, 21}, "", "", 0, kNoRange, "0"},
    {"LoescheAnfang", "velkaro::TUpDownEx", {128, 42, 16, 21}, "",
     "Stellen Sie hier ein wie viele Zeichen am Anfang gelöscht werden sollen.", 0, {0, 99, 1}, "0"},
    {"Label3D14", "velkaro::TLabel3D", {156, 42, 87, 21}, "Ende löschen", "", 0, kNoRange, ""},
    {"IntEdit1", "velkaro::TIntEdit", {251, 42, 18, 21}, "", "", 0, kNoRange, "0"},
    {"LoescheEnde", "velkaro::TUpDownEx", {269, 42, 16, 21}, "",
     "Stellen Sie hier ein wie viele Zeichen am Ende gelöscht werden sollen.", 0, {0, 99, 1}, "0"},
    {"Label3D15", "velkaro::TLabel3D", {10, 73, 103, 21}, "Anfang löschen bis", "", 0, kNoRange, ""},
    {"KillAnfang", "QLineEdit", {110, 73, 35, 21}, "", "bis zu welchen Zeichen soll gelöscht werden.", 200,
     kNoRange, ""},
    {"Label3D4", "velkaro::TLabel3D", {156, 73, 93, 21}, "Ende löschen ab", "", 0, kNoRange, ""},
    {"KillEnde", "QLineEdit", {251, 73, 35, 21}, "", "ab welchen Zeichen soll gelöscht werden.", 200, kNoRange, ""},
    {"Label3D5", "velkaro::TLabel3D", {10, 119, 143, 21}, "zu entfernende Zeichen", "", 0, kNoRange, ""},
    {"KillChar", "QLineEdit", {156, 119, 130, 21}, "", "welche Zeichen sollen aus dem Namen entfernt werden.", 200,
     kNoRange, ""},
    {"Label3D1", "velkaro::TLabel3D", {10, 150, 45, 21}, "Ersetze", "", 0, kNoRange, ""},
    {"ER", "velkaro::TFormatEdit", {55, 150, 70, 21}, "", "wlche Zeichen sollen ersetzt werden.", 200, kNoRange, ""},
    {"Label3D2", "velkaro::TLabel3D", {168, 150, 45, 21}, "durch", "", 0, kNoRange, ""},
    {"DU", "velkaro::TFormatEdit", {217, 150, 70, 21}, "", "mit welchen Zeichen soll ersetzt werden.", 200, kNoRange,
     ""},
    {"Bevel1", "QFrame", {304, 1, 2, 240}, "", "", 0, kNoRange, ""},

    {"Trennen", "velkaro::TOptionBox", {314, 15, 12, 12}, "",
     "Wenn nach einem kleinem Buchstaben sofort der große kommt.", 200, kNoRange, "off"},
    {"Label3D6", "velkaro::TLabel3D", {325, 11, 175, 21}, "Trennen zwischen Klein und Groß",
     "Wenn nach einem kleinem Buchstaben sofort der große kommt.", 207, kNoRange, ""},
    {"gross", "velkaro::TOptionBox", {314, 39, 12, 12}, "",
     "Alle Buchstaben vor dennen ein Leerzeichen steht werden groß geschrieben.", 200, kNoRange, "off"},
    {"Label3D7", "velkaro::TLabel3D", {325, 35, 175, 21}, "Anfangsbuchstaben in Großschrift",
     "Alle Buchstaben vor dennen ein Leerzeichen steht werden groß geschrieben.", 208, kNoRange, ""},
    {"Upper", "velkaro::TOptionBox", {314, 63, 12, 12}, "", "soll alles groß geschrieben werden.", 200, kNoRange,
     "off"},
    {"Label3D8", "velkaro::TLabel3D", {325, 59, 175, 21}, "alles in Großschrift", "soll alles groß geschrieben werden.",
     209, kNoRange, ""},
    {"AutoVerzeichnis", "velkaro::TOptionBox", {314, 87, 12, 12}, "",
     "soll anhand des Namens ein neues Unterverzeichnis erstellt werden.", 200, kNoRange, "on"},
    {"Label3D11", "velkaro::TLabel3D", {325, 83, 175, 21}, "neues Unterverzeichnis",
     "soll anhand des Namens ein neues Unterverzeichnis erstellt werden.", 212, kNoRange, ""},
    {"Tauschen", "velkaro::TOptionBox", {314, 111, 12, 12}, "", "schiebt das vorderste Wort nach hinten.", 200,
     kNoRange, "off"},
    {"Label3D17", "velkaro::TLabel3D", {325, 107, 175, 21}, "erste Wort nach hinten",
     "schiebt das vorderste Wort nach hinten.", 215, kNoRange, ""},
    {"AutoNum", "velkaro::TOptionBox", {314, 159, 12, 12}, "", "Soll automatisch nummeriert werden.", 200, kNoRange,
     "off"},
    {"Label3D10", "velkaro::TLabel3D", {325, 155, 80, 21}, "Auto Num", "Soll automatisch nummeriert werden.", 211,
     kNoRange, ""},
    {"AutoUpdate", "velkaro::TOptionBox", {314, 183, 12, 12}, "",
     "soll nach einer Änderrung automatisch die Liste erneuert werden.", 200, kNoRange, "off"},
    {"Label3D9", "velkaro::TLabel3D", {325, 179, 80, 21}, "Auto Update",
     "soll nach einer Änderrung automatisch die Liste erneuert werden.", 210, kNoRange, ""},
    {"AutoDel", "velkaro::TOptionBox", {602, 95, 12, 12}, "", "wenn erfolgreich bearbeitet aus Liste entfernen.", 200,
     kNoRange, "off"},
    {"Label3D13", "velkaro::TLabel3D", {614, 91, 169, 21}, "Bearbeitete aus Liste entfernen",
     "wenn erfolgreich bearbeitet aus Liste entfernen.", 213, kNoRange, ""},
    {"Umbenennen", "velkaro::TOptionBox", {602, 119, 12, 12}, "", "Nicht nur verschieben, sondern auch umbenennen.",
     200, kNoRange, "off"},
    {"Label3D16", "velkaro::TLabel3D", {614, 115, 169, 21}, "mit Umbenennen",
     "Nicht nur verschieben, sondern auch umbenennen.", 214, kNoRange, ""},

    {"AutoNumDigit", "velkaro::TIntEdit", {408, 155, 57, 21}, "", "", 0, kNoRange, "3"},
    {"ChangeNum", "velkaro::TUpDownEx", {465, 155, 16, 21}, "", "wieviel Stellen sollen angefügt werden.", 0,
     {1, 30, 1}, "3"},
    {"AutoUpdateTime", "velkaro::TIntEdit", {408, 179, 57, 21}, "", "", 0, kNoRange, "1000"},
    {"ChangeTime", "velkaro::TUpDownEx", {465, 179, 16, 21}, "",
     "nach wieviel Millisekunden soll ein Update durchgeführt werden.", 0, {100, 5000, 100}, "1000"},

    {"Aktion", "QPushButton", {600, 10, 180, 22}, "alles übernehmen ...", "", 104, kNoRange, "disabled"},
    {"Verzeichnisse", "QPushButton", {600, 35, 180, 22}, "nur Verzeichnisse anlegen", "", 107, kNoRange, "disabled"},
    {"RenameFiles", "QPushButton", {600, 60, 180, 22}, "Serien umbenennen",
     "alle markierten Dateien als Serie umbenennen.", 108, kNoRange, "disabled"},
    {"Laden", "QPushButton", {600, 161, 180, 22}, "Set laden ... (Strg+L)", "", 105, kNoRange, "enabled"},
    {"Speichern", "QPushButton", {600, 184, 180, 22}, "Set speichern ... (Strg + S)", "", 106, kNoRange, "enabled"},
    {"Reset", "QPushButton", {600, 207, 180, 22}, "Reset (F10)", "", 101, kNoRange, "enabled"},
};

// The bottom stack at the window's first size (877 x 653 client pixels):
// tool strip at 244, list at 267, status bar at 631. The tool buttons are
// 90 x 21 with 8 pixels before each group after the first; the last group,
// undo, redo and the rules beside the Set, shares the rest of the strip's width.
const TControlRow kBottomStack[] = {
    {"Panel1", "QWidget", {0, 244, 877, 23}, "", "", 0, kNoRange, ""},
    {"TB", "QWidget", {0, 244, 877, 23}, "", "", 0, kNoRange, ""},
    {"Dir", "QToolButton", {0, 245, 90, 21}, "Verzeichnis (F2)", "", 300, kNoRange, "enabled"},
    {"UpdateList", "QToolButton", {90, 245, 90, 21}, "Aktualisieren (F5)", "", 301, kNoRange, "disabled"},
    {"WahlAlle", "QToolButton", {188, 245, 90, 21}, "alle wählen", "", 302, kNoRange, "disabled"},
    {"WahlMark", "QToolButton", {278, 245, 90, 21}, "markierte wählen", "", 303, kNoRange, "disabled"},
    {"AbwahlAlle", "QToolButton", {376, 245, 90, 21}, "alle abwählen", "", 304, kNoRange, "disabled"},
    {"AbwahlMark", "QToolButton", {466, 245, 90, 21}, "markierte abwählen", "", 305, kNoRange, "disabled"},
    {"EntfList", "QToolButton", {564, 245, 90, 21}, "aus Liste entfernen", "", 306, kNoRange, "disabled"},
    {"Rueckgaengig", "QToolButton", {662, 245, 62, 21}, "Rückgängig", "Rückgängig (Strg+Z)", 307, kNoRange,
     "disabled"},
    {"Wiederherstellen", "QToolButton", {724, 245, 76, 21}, "Wiederherstellen", "Wiederherstellen (Strg+Y)", 308,
     kNoRange, "disabled"},
    {"WeitereRegeln", "QToolButton", {800, 245, 77, 21}, "weitere Regeln ...", "Weitere Regeln: keine an", 309,
     kNoRange, "enabled"},
    {"TBMore", "QToolButton", {}, "»", "weitere Befehle", 0, kNoRange, "enabled"},  // shown only when narrower
    {"LV", "velkaro::TEntryListView", {0, 267, 877, 364}, "", "", 200, kNoRange, ""},
    {"KVS", "velkaro::TKVStatusBar", {0, 631, 877, 22}, "", "", 0, kNoRange, ""},
    {"L1", "velkaro::TLabel3D", {}, "", "", 0, kNoRange, ""},
    {"ListAnzahl", "velkaro::TLabel3D", {}, "", "", 0, kNoRange, ""},
    {"MarkAnzahl", "velkaro::TLabel3D", {}, "", "", 0, kNoRange, ""},
    {"KonfliktAnzahl", "velkaro::TLabel3D", {}, "", "", 0, kNoRange, ""},  // shown only with clashes
};

// Labels are asked first, then anything that is a button, check boxes included. Other widgets give
// a null string, which becomes "" in toStdString and so matches the empty caption of their rows.
// What an edit contains is not a caption; it is reported by firstStateOf.
QString captionOf(const QWidget* w) {
  if (const auto* label = qobject_cast<const TLabel3D*>(w)) return label->Caption();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  return {};
}

// The order of the casts decides the answer. A QCheckBox is also a QAbstractButton, so it has to
// be asked first, or every box would say "enabled" instead of "on" or "off". TIntEdit stands
// before QLineEdit so that a number is read from Value() whatever class the edit is built on.
QString firstStateOf(const QWidget* w) {
  if (const auto* box = qobject_cast<const QCheckBox*>(w)) return box->isChecked() ? "on" : "off";
  // isEnabled is also false when a parent is disabled, so "disabled" may come from the strip or
  // the window and not from the button itself.
  if (qobject_cast<const QAbstractButton*>(w)) return w->isEnabled() ? "enabled" : "disabled";
  if (const auto* upDown = qobject_cast<const TUpDownEx*>(w)) return QString::number(upDown->Position());
  if (const auto* number = qobject_cast<const TIntEdit*>(w)) return QString::number(number->Value());
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  return {};
}

class MainWindowControlsTest : public MainWindowFixture {
 protected:
  // Compares each row with the live window, which startWindow must have made before. A wrong
  // property is noted and the checking goes on, but a control that is not found ends this function
  // at once: the rows after it stay unchecked, while the calling test runs on with its next line.
  void checkRows(const TControlRow* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const TControlRow& r = rows[i];
      // All rows share the same expectations below, so the name in the trace is what tells which
      // control a failure belongs to.
      SCOPED_TRACE(r.name);
      // The search goes through all levels below the window, which is how the buttons on the strip
      // and the labels on the status bar are found as well. If two controls had the same name,
      // only one of them would be looked at.
      const auto* w = form->findChild<QWidget*>(QString::fromLatin1(r.name));
      ASSERT_NE(w, nullptr);
      // STREQ compares the characters; EXPECT_EQ on two char pointers would compare addresses.
      EXPECT_STREQ(w->metaObject()->className(), r.className);
      if (!r.at.isNull()) {
        // A control's own position counts from its parent, so mapTo brings it to the window's
        // coordinates. Dir is expected at y 245 on a strip that begins at 244, so it stands one
        // pixel below the strip's top edge.
        EXPECT_EQ(QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()), r.at);
      }
      EXPECT_EQ(captionOf(w).toStdString(), r.caption);
      EXPECT_EQ(w->toolTip().toStdString(), r.hint);
      EXPECT_EQ(w->property("Tag").toInt(), r.tag);
      // The range is checked only here, where the control really has one.
      if (const auto* upDown = qobject_cast<const TUpDownEx*>(w)) {
        EXPECT_EQ(upDown->Min(), r.range.min);
        EXPECT_EQ(upDown->Max(), r.range.max);
        EXPECT_EQ(upDown->Increment(), r.range.step);
      }
      EXPECT_EQ(firstStateOf(w).toStdString(), r.first);
    }
  }
};

TEST_F(MainWindowControlsTest, UpperAreaAsFirstShown) {
  // The tables hold the state before any input, so nothing may be clicked, typed or listed between
  // this call and the check.
  startWindow();
  checkRows(kUpperArea, std::size(kUpperArea));
}

// The numbers of the table hang together: 244 + 23 = 267, 267 + 364 = 631 and 631 + 22 = 653, the
// window's height. The last button group begins at 662, and its widths 62 + 76 + 77 = 215 end at
// 877, the window's width. Changing one height or width moves the rows after it.
TEST_F(MainWindowControlsTest, BottomStackAsFirstShown) {
  startWindow();
  checkRows(kBottomStack, std::size(kBottomStack));
  // The status fields: L1 from the left edge, the two counters after it.
  EXPECT_EQ(form->L1->x(), 0);
  // The labels have no fixed place in the table, so only their order is checked: a field may touch
  // the next one or leave a gap, but not run into it. KonfliktAnzahl is left out, as it is hidden
  // at first.
  EXPECT_LE(form->L1->x() + form->L1->width(), form->ListAnzahl->x());
  EXPECT_LE(form->ListAnzahl->x() + form->ListAnzahl->width(), form->MarkAnzahl->x());
}

// The timer is no QWidget, so neither the tables nor the search for unlisted controls can see it;
// it is checked here by itself.
TEST_F(MainWindowControlsTest, WindowAndTimerAsCreated) {
  startWindow();
  EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Velkaro"));
  // This is the size without the window frame, and the places in kBottomStack hold only for it.
  EXPECT_EQ(form->size(), QSize(877, 653));
  EXPECT_EQ(form->minimumSize(), QSize(792, 566));
  const auto* timer = form->findChild<QTimer*>(QStringLiteral("Timer1"));
  // Fatal, because the lines below use the pointer.
  ASSERT_NE(timer, nullptr);
  // The same tag as the UpdateList button has in its row.
  EXPECT_EQ(timer->property("Tag").toInt(), 301);
  EXPECT_TRUE(timer->isSingleShot());
  // Nothing is waiting to run at first, in keeping with AutoUpdate, whose box starts "off".
  EXPECT_FALSE(timer->isActive());
  // The same 1000 that AutoUpdateTime and ChangeTime show at first; a new start value has to be
  // changed in all three places.
  EXPECT_EQ(timer->interval(), 1000);
}

// Every control the window holds is in one of the tables, so a control added
// later without its row fails here.
TEST_F(MainWindowControlsTest, TheTablesNameEveryControl) {
  startWindow();
  // Only names are gathered. The opposite case, a row whose control is gone, is caught by
  // checkRows.
  QStringList listed;
  for (const TControlRow& r : kUpperArea) listed << QString::fromLatin1(r.name);
  for (const TControlRow& r : kBottomStack) listed << QString::fromLatin1(r.name);
  // The window's own controls stand on the window, on the tool strip or
  // (the status fields) on the status bar; anything deeper is part of one.
  const QWidget* strip = form->Panel1;
  // TB covers the same rectangle as Panel1, so a tool button counts whichever of the two is its
  // parent.
  const QWidget* bar = form->TB;
  const QWidget* status = form->KVS;
  // This returns every level below the window, the inner widgets of composite controls too, so the
  // parent decides below which ones need a row.
  for (const QWidget* w : form->findChildren<QWidget*>()) {
    const QWidget* p = w->parentWidget();
    const bool ofTheWindow = p == form.get() || p == strip || p == bar ||
                             (p == status && qobject_cast<const TLabel3D*>(w));
    // A dialog that has the form as its parent is found by the search as well, but it is a window
    // of its own and needs no row.
    if (!ofTheWindow || w->isWindow()) continue;
    // A control without a name fails too, since no row has an empty one; the class name in the
    // message is then the clue to it. The check is not fatal, so one run reports all the unlisted
    // controls.
    EXPECT_TRUE(listed.contains(w->objectName()))
        << "unlisted " << w->metaObject()->className() << " '" << w->objectName().toStdString() << "'";
  }
}

}  // namespace
}  // namespace velkaro::test
