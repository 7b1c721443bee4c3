/*
 * Runs RunSeriesCommand on real files in a temporary folder and compares what is left afterwards
 * on disk, in the list, in the template history and in the error text. A Fixture writes and scans
 * the files, checks some of them and passes its own objects to the command. The command blocks
 * while its modal dialog is open, so a ModalScript with the clicks and keys must exist before the
 * run starts. What the dialog shows is copied out inside the script and compared after the command
 * has returned. A true result means the dialog was left with OK, not that a file got a new name.
 */
#include "ui/SeriesCommand.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "controls/KVEdit.h"
#include "files/EntryList.h"
#include "support/TempDir.h"
#include "ui/Fehler_U.h"
#include "ui/ModalDialogs.h"
#include "ui/Rename_U.h"
#include "ui/support/ModalScript.h"

namespace velkaro {
namespace {

using test::ModalScript;

// Message boxes recorded; the other dialogs are never asked for here.
class RecordedDialogs : public IModalDialogs {
 public:
  std::optional<QString> BrowseForFolder(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> OpenSetFile(QWidget*) override { return std::nullopt; }
  std::optional<QString> SaveSetFile(QWidget*) override { return std::nullopt; }
  void ShowMessage(QWidget*, const QString& text) override { messages.push_back(text.toStdString()); }
  std::vector<std::string> messages;
};

// A folder of files, listed and with the given names checked.
struct Fixture {
  // Declared first and so destroyed last, after the list and the dialog that work on this folder.
  test::TempDir dir;
  TEntryList list;
  TFehler errors;
  RecordedDialogs dialogs;
  TRenameDlg dlg;
  QWidget mainWindow;
  int previews = 0;

  // The text of a file holds its first name, so after a rename content() still tells which file
  // has ended up under a name.
  Fixture(const std::vector<std::string>& files, const std::vector<std::string>& checked) {
    for (const std::string& f : files) dir.write(f, "content of " + f);
    list.ScanFolder(dir.path());
    // The list is walked, not the wanted names: their order has no effect, and a name that is not
    // in the folder is passed over without an error.
    for (std::size_t row = 0; row < list.Count(); ++row)
      for (const std::string& c : checked)
        if (list.At(row).CurrentName == c) list.SetChecked(row, true);
    mainWindow.setGeometry(100, 50, 885, 687);
  }

  bool run() {
    return RunSeriesCommand(dlg, list, dir.path(), errors, dialogs, &mainWindow, [this] { ++previews; });
  }

  // One string per entry in list order, with " [x]" behind a checked one, so a single comparison
  // covers names, order and check marks.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : list.Entries()) out.push_back(e->CurrentName.str() + (e->Checked ? " [x]" : ""));
    return out;
  }
  // A file that can't be read gives "<missing>", which differs from the texts written here, so a
  // lost file fails the comparison.
  std::string content(const std::string& file) const {
    std::string c;
    return test::ReadWholeFile(dir.file(file), c) ? c : "<missing>";
  }
};

std::vector<std::string> column(const TRenameDlg& dlg, bool newName) {
  std::vector<std::string> out;
  for (const TSeriesRow& row : dlg.Rows()) out.push_back(newName ? row.NewName : row.OldName);
  return out;
}

void typeTemplate(TRenameDlg& dlg, const QString& text) {
  QLineEdit* edit = dlg.Vorlage()->lineEdit();
  edit->setFocus();
  edit->selectAll();
  // keyClicks with an empty text would press no key and leave the old template standing; Delete
  // removes the selected text instead.
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
  else QTest::keyClicks(edit, text);
}

// The dialog shows the checked entries in the list's order; the first of them
// decides template and start number; nothing happens on cancel.
TEST(SeriesCommandTest, FillsTheDialogFromTheCheckedEntriesInListOrder) {
  // The checked names are handed over in another order than the list's, and unchecked files lie
  // between them, so the expected order can only come from the list.
  Fixture f({"b_07.txt", "IMG_0042.jpg", "a.txt", "IMG_0043.JPG", "Notiz.txt", "c.doc", "Z 9.png"},
            {"IMG_0043.JPG", "Z 9.png", "IMG_0042.jpg", "Notiz.txt", "b_07.txt"});
  // An older template in the history must not win over the one taken from the first checked name.
  f.dlg.SetTemplateHistory({"alt ##"});
  const std::vector<std::string> before = f.names();

  std::vector<std::string> oldNames, newNames;
  std::string pattern, start;
  QPoint placed;
  ModalScript script({[&](QWidget* w) {
    // A failed ASSERT in here leaves only the lambda, not the test; the comparisons after the run
    // are still made.
    ASSERT_EQ(w, &f.dlg);
    oldNames = column(f.dlg, false);
    newNames = column(f.dlg, true);
    pattern = f.dlg.Vorlage()->currentText().toStdString();
    start = f.dlg.EAnfang()->text().toStdString();
    placed = f.dlg.frameGeometry().topLeft();
    // Typed and then cancelled, so the checks below also prove that a changed template is dropped.
    typeTemplate(f.dlg, QStringLiteral("verworfen #"));
    QTest::mouseClick(f.dlg.Button2(), Qt::LeftButton);
  }});
  EXPECT_FALSE(f.run());

  EXPECT_EQ(oldNames, (std::vector<std::string>{"b_07.txt", "IMG_0042.jpg", "IMG_0043.JPG", "Notiz.txt", "Z 9.png"}));
  // The digits of "b_07" become the template and the start: two digits give "##", their value
  // gives 7. Five rows then count from 07 to 11, and each keeps its own extension as written, .JPG
  // included.
  EXPECT_EQ(pattern, "b_##");
  EXPECT_EQ(start, "7");
  EXPECT_EQ(newNames, (std::vector<std::string>{"b_07.txt", "b_08.jpg", "b_09.JPG", "b_10.txt", "b_11.png"}));
  // The main window was put at (100, 50) and is never shown; its geometry alone places the dialog,
  // 188 to the right and 106 below: 100 + 188 = 288, 50 + 106 = 156.
  EXPECT_EQ(placed, QPoint(288, 156));

  EXPECT_EQ(script.unexpected(), 0);
  EXPECT_EQ(f.names(), before);
  EXPECT_EQ(f.content("IMG_0042.jpg"), "content of IMG_0042.jpg");
  EXPECT_EQ(f.dlg.TemplateHistory(), std::vector<std::string>{"alt ##"});
  EXPECT_EQ(f.previews, 0);
}

// Every way of leaving the dialog but OK leaves files, list and history alone.
TEST(SeriesCommandTest, CancelTouchesNothing) {
  struct Case {
    const char* name;
    std::function<void(TRenameDlg&)> leave;
  };
  const Case cases[] = {
      {"Abbrechen", [](TRenameDlg& d) { QTest::mouseClick(d.Button2(), Qt::LeftButton); }},
      {"Esc", [](TRenameDlg& d) { QTest::keyClick(d.Vorlage()->lineEdit(), Qt::Key_Escape); }},
      {"close box", [](TRenameDlg& d) { d.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder, list and dialog for each way out, so nothing left by one case can hide a
    // change made by the next.
    Fixture f({"IMG_0042.jpg", "IMG_0043.jpg"}, {"IMG_0042.jpg", "IMG_0043.jpg"});
    ModalScript script({[&](QWidget*) {
      typeTemplate(f.dlg, QStringLiteral("Neu ##"));
      c.leave(f.dlg);
    }});
    EXPECT_FALSE(f.run());
    // Proves that the dialog did open; without this, a command that returned false at once would
    // pass as well.
    EXPECT_EQ(script.played(), 1u);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(f.names(), (std::vector<std::string>{"IMG_0042.jpg [x]", "IMG_0043.jpg [x]"}));
    EXPECT_EQ(f.content("IMG_0042.jpg"), "content of IMG_0042.jpg");
    EXPECT_TRUE(f.dlg.TemplateHistory().empty());
    EXPECT_EQ(f.previews, 0);
  }
}

// A whole series on disk: the checked files get their series names, the
// entries follow and stay checked, and a clash is reported through the error
// dialog while the other rows are still renamed.
TEST(SeriesCommandTest, RenamesTheSeriesAndReportsAClash) {
  // The start number 42 comes from IMG_0042, so the three checked files aim at 42, 43 and 44.
  // "Urlaub 44.txt" exists already and is not checked, so Notiz.txt can't have that name and
  // stays.
  Fixture f({"IMG_0042.jpg", "IMG_0043.JPG", "Notiz.txt", "Urlaub 44.txt"},
            {"IMG_0042.jpg", "IMG_0043.JPG", "Notiz.txt"});
  f.errors.SetSilenced(true);  // a batch that starts silenced stays so
  ModalScript script({[&](QWidget*) {
    typeTemplate(f.dlg, QStringLiteral("Urlaub ##"));
    QTest::mouseClick(f.dlg.Button1(), Qt::LeftButton);
  }});
  EXPECT_TRUE(f.run());
  EXPECT_EQ(script.played(), 1u);
  EXPECT_EQ(script.unexpected(), 0);

  EXPECT_EQ(f.content("Urlaub 42.jpg"), "content of IMG_0042.jpg");
  EXPECT_EQ(f.content("Urlaub 43.JPG"), "content of IMG_0043.JPG");
  EXPECT_EQ(f.content("Notiz.txt"), "content of Notiz.txt");
  EXPECT_EQ(f.content("Urlaub 44.txt"), "content of Urlaub 44.txt");
  EXPECT_EQ(f.names(), (std::vector<std::string>{"Notiz.txt [x]", "Urlaub 42.jpg [x]", "Urlaub 43.JPG [x]",
                                                 "Urlaub 44.txt"}));
  const std::string folder = f.dir.path() + "/";
  // rfind with position 0 only tests how the text begins; the reason that follows the two paths is
  // not compared.
  EXPECT_EQ(f.errors.MessageText().toStdString().rfind(folder + "Notiz.txt -> \r\r" + folder + "Urlaub 44.txt\r\r", 0),
            0u);
  EXPECT_FALSE(f.errors.Silenced()) << "the series clears the silence at its end";
  EXPECT_EQ(f.previews, 1);
  EXPECT_EQ(f.dlg.TemplateHistory(), std::vector<std::string>{"Urlaub ##"});
}

TEST(SeriesCommandTest, AClashShowsTheErrorDialogAndTheBatchGoesOn) {
  Fixture f({"a1.txt", "a2.txt", "a3.txt"}, {"a1.txt", "a2.txt"});
  // "a#" from 2: a2 -> a3 clashes with the unchecked a3, so a2 stays and a1 -> a2
  // clashes too; both are reported in list order.
  std::string shown;
  ModalScript script({[&](QWidget*) {
                        // The template "a#" made from a1.txt is kept and only the start moves from
                        // 1 to 2, so that both rows aim at a name in use.
                        f.dlg.SetStartNumber(2);
                        QTest::mouseClick(f.dlg.Button1(), Qt::LeftButton);
                      },
                      [&](QWidget* w) {
                        // The errors are not silenced here, so each of the two failed rows opens
                        // this dialog and the script needs three steps. The first is closed with
                        // Return, the second with the button.
                        EXPECT_EQ(w, &f.errors);
                        shown = f.errors.MessageText().toStdString();
                        QTest::keyClick(w, Qt::Key_Return);
                      },
                      [&](QWidget* w) { QTest::mouseClick(static_cast<TFehler*>(w)->Button1(), Qt::LeftButton); }});
  EXPECT_TRUE(f.run());
  EXPECT_EQ(script.played(), 3u);
  EXPECT_EQ(script.unexpected(), 0);
  const std::string folder = f.dir.path() + "/";
  EXPECT_EQ(shown.rfind(folder + "a1.txt -> \r\r" + folder + "a2.txt\r\r", 0), 0u);
  EXPECT_EQ(f.names(), (std::vector<std::string>{"a1.txt [x]", "a2.txt [x]", "a3.txt"}));
  EXPECT_EQ(f.content("a3.txt"), "content of a3.txt");
}

// A template that climbs out of the folder renames nothing: its names are
// no one name each. The error dialog says why, and the list keeps its names.
TEST(SeriesCommandTest, ATemplateOutsideTheFolderIsRefused) {
  // The folder above the chosen one belongs to the fixture too, so a file that got out through
  // "../" would turn up there as 1.txt or 2.txt.
  Fixture f({"sentinel.txt"}, {});
  f.dir.mkdir("chosen");
  for (const char* name : {"a.txt", "b.txt"}) f.dir.write(std::string("chosen/") + name, name);
  const std::string chosen = f.dir.file("chosen/");
  f.list.ScanFolder(chosen);
  f.list.CheckAll();
  f.errors.SetSilenced(true);
  ModalScript script({[&](QWidget*) {
    typeTemplate(f.dlg, QStringLiteral("../#"));
    QTest::mouseClick(f.dlg.Button1(), Qt::LeftButton);
  }});
  // Called directly because run() would pass the upper folder, while the list now holds the files
  // of "chosen".
  EXPECT_TRUE(RunSeriesCommand(f.dlg, f.list, chosen, f.errors, f.dialogs, &f.mainWindow, [] {}));
  EXPECT_EQ(script.unexpected(), 0);
  // The text is that of the last row only: a.txt was to become ../1.txt and b.txt ../2.txt, and
  // the later error has replaced the earlier one. The chosen path already ends in a slash, so none
  // is added before the names.
  EXPECT_EQ(f.errors.MessageText().toStdString(), chosen + "b.txt -> \r\r" + chosen + "../2.txt\r\r" +
                                                      "Der neue Name enthält einen Schrägstrich");
  EXPECT_EQ(f.names(), (std::vector<std::string>{"a.txt [x]", "b.txt [x]"}));
  EXPECT_FALSE(test::Exists(f.dir.file("1.txt")));
  EXPECT_FALSE(test::Exists(f.dir.file("2.txt")));
  EXPECT_EQ(f.content("chosen/a.txt"), "a.txt");
}

// OK appends the template to the history as it is, also a repeat or an empty one.
TEST(SeriesCommandTest, EveryOkAppendsTheTemplate) {
  Fixture f({"x1.txt", "x2.txt"}, {"x1.txt", "x2.txt"});
  f.errors.SetSilenced(true);
  f.dlg.SetTemplateHistory({"Serie #"});
  const QString typed[] = {QStringLiteral("Serie #"), QStringLiteral("Serie #"), QString()};
  for (const QString& t : typed) {
    // Set again in each round because a finished series clears the silence; otherwise a failing
    // row would open the error dialog, for which the script has no step.
    f.errors.SetSilenced(true);
    ModalScript script({[&](QWidget*) {
      typeTemplate(f.dlg, t);
      QTest::mouseClick(f.dlg.Button1(), Qt::LeftButton);
    }});
    EXPECT_TRUE(f.run());
    EXPECT_EQ(script.unexpected(), 0);
  }
  // One entry from the start plus one for each of the three OKs, in the order typed.
  EXPECT_EQ(f.dlg.TemplateHistory(), (std::vector<std::string>{"Serie #", "Serie #", "Serie #", ""}));
  EXPECT_EQ(f.previews, 3);
}

// The command gives up before its dialog opens and returns false. 99999999999 lies above
// 2147483647, the largest 32-bit integer, which is told in a message box; with nothing checked it
// ends without a word.
TEST(SeriesCommandTest, NoDialogWithoutAStartNumberOrAnEntry) {
  struct Case {
    const char* name;
    std::vector<std::string> checked;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"digits beyond the 32-bit range", {"IMG_99999999999.jpg"},
       {"'99999999999' ist kein gültiger Integerwert"}},
      {"nothing checked", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f({"IMG_99999999999.jpg", "b.txt"}, c.checked);
    // A script without steps: a dialog that opened all the same would be counted as unexpected.
    ModalScript none;
    EXPECT_FALSE(f.run());
    EXPECT_EQ(none.unexpected(), 0);
    EXPECT_EQ(f.dialogs.messages, c.messages);
    EXPECT_EQ(f.content("IMG_99999999999.jpg"), "content of IMG_99999999999.jpg");
    EXPECT_EQ(f.previews, 0);
    EXPECT_TRUE(f.dlg.TemplateHistory().empty());
  }
}

}  // namespace
}  // namespace velkaro
