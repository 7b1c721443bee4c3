// The series dialog with values from the files: photos made by the test, a
// series "<Aufnahme> Urlaub ###" numbered by date, the placeholder menu.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "files/EntryList.h"
#include "fixtures/MetaFixtures.h"
#include "support/TempDir.h"
#include "ui/Fehler_U.h"
#include "ui/Progress_U.h"
#include "ui/ModalDialogs.h"
#include "ui/Rename_U.h"
#include "ui/SeriesCommand.h"
#include "ui/support/ModalScript.h"

namespace velkaro {
namespace {

using Names = std::vector<std::string>;

class NoDialogs : public IModalDialogs {
 public:
  std::optional<QString> BrowseForFolder(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> OpenSetFile(QWidget*) override { return std::nullopt; }
  std::optional<QString> SaveSetFile(QWidget*) override { return std::nullopt; }
  void ShowMessage(QWidget*, const QString& text) override { ADD_FAILURE() << text.toStdString(); }
};

// a, b, c in the list; b was taken first, then a, then c (its date in XMP
// only); c has no camera.
void makePhotos(const test::TempDir& dir) {
  ASSERT_TRUE(test::WriteBytes(dir.file("a.jpg"), test::PhotoWithExif({"2026:12:24 18:00:00", "Canon", "EOS R", "RF 35mm", 1, {}})));
  ASSERT_TRUE(test::WriteBytes(dir.file("b.jpg"), test::PhotoWithExif({"2026:12:24 09:30:00", "Nikon", "Z6", "", 6, {}})));
  ASSERT_TRUE(test::WriteBytes(dir.file("c.jpg"), test::PhotoWithXmpDate("2026-12-25T08:00:00")));
}

Names newNames(const TRenameDlg& dlg) {
  Names out;
  for (const TSeriesRow& row : dlg.Rows()) out.push_back(row.NewName);
  return out;
}

void typeTemplate(TRenameDlg& dlg, const QString& text) {
  QLineEdit* edit = dlg.Vorlage()->lineEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Without an event loop (inside a modal script): the threads finish on their own.
void waitForTheThreads(const TRenameDlg& dlg) {
  for (int i = 0; i < 5000 && dlg.Reading(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(RenameDlgFactsTest, ASeriesNumberedByDateRenamesThePhotos) {
  test::TempDir dir;
  makePhotos(dir);
  TEntryList list;
  list.ScanFolder(dir.path());
  for (std::size_t row = 0; row < list.Count(); ++row) list.SetChecked(row, true);
  TFehler errors;
  NoDialogs dialogs;
  TRenameDlg dlg;
  QWidget mainWindow;
  mainWindow.setGeometry(100, 50, 885, 687);

  Names shown;
  test::ModalScript script({[&](QWidget*) {
    typeTemplate(dlg, QStringLiteral("<Aufnahme> Urlaub ###"));
    QTest::mouseClick(dlg.NachAufnahmezeit(), Qt::LeftButton, {}, QPoint(6, 8));
    waitForTheThreads(dlg);
    QTest::mouseClick(dlg.Button1(), Qt::LeftButton);
    shown = newNames(dlg);
  }});
  EXPECT_TRUE(RunSeriesCommand(dlg, list, dir.path(), errors, dialogs, &mainWindow, [] {}));
  EXPECT_EQ(script.unexpected(), 0);
  EXPECT_TRUE(dlg.ByDate());
  const Names expected{"2026-12-24 Urlaub 002.jpg", "2026-12-24 Urlaub 001.jpg", "2026-12-25 Urlaub 003.jpg"};
  EXPECT_EQ(shown, expected);
  // The list keeps its order; the files carry the names shown.
  Names current;
  for (const auto& e : list.Entries()) current.push_back(e->CurrentName.str());
  EXPECT_EQ(current, (Names{"2026-12-24 Urlaub 001.jpg", "2026-12-24 Urlaub 002.jpg", "2026-12-25 Urlaub 003.jpg"}));
  for (const std::string& name : expected) EXPECT_TRUE(test::Exists(dir.file(name))) << name;
}

// The menu beside Vorlage puts the placeholder in at the cursor; the rows fill
// as the values arrive, a row without a value says so in its tool tip, and a
// changed template reads no file again.
TEST(RenameDlgFactsTest, PlaceholderMenuValuesAndCache) {
  test::TempDir dir;
  makePhotos(dir);
  TRenameDlg dlg;
  dlg.SetFolder(dir.path());
  dlg.SetRows({{"a.jpg", {}, nullptr}, {"b.jpg", {}, nullptr}, {"c.jpg", {}, nullptr}});
  dlg.SetStartNumber(1);
  dlg.SetTemplateText(" <Kamera> ###");
  dlg.ApplyTemplate();
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const Names filled{" EOS R 001.jpg", " Z6 002.jpg", "  003.jpg"};
  EXPECT_TRUE(QTest::qWaitFor([&] { return newNames(dlg) == filled; }, 5000)) << newNames(dlg)[0];
  const QModelIndex third = dlg.LV()->model()->index(2, 1);
  EXPECT_EQ(third.data(Qt::ToolTipRole).toString(), QStringLiteral("Kein Wert für <Kamera>"));
  EXPECT_FALSE(dlg.LV()->model()->index(0, 1).data(Qt::ToolTipRole).isValid());

  QLineEdit* edit = dlg.Vorlage()->lineEdit();
  edit->setFocus();
  edit->setCursorPosition(0);
  QMenu* menu = dlg.PlatzhalterMenu();
  QImage shot;
  QTimer::singleShot(100, [&] {
    // The menu is a window of its own: drawn onto the dialog where it stands.
    const QPixmap window = dlg.grab();
    const QPoint menuAt = dlg.mapFromGlobal(menu->pos());
    const QRect all = QRect(QPoint(0, 0), window.size() / window.devicePixelRatio()).united(QRect(menuAt, menu->size()));
    shot = QImage(all.size(), QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    painter.drawPixmap(-all.topLeft(), window);
    if (menu->isVisible()) painter.drawPixmap(menuAt - all.topLeft(), menu->grab());
    QAction* aufnahme = nullptr;
    for (QAction* a : menu->actions())
      if (a->data().toString() == QStringLiteral("<Aufnahme>")) aufnahme = a;
    ASSERT_NE(aufnahme, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(aufnahme).center());
    if (menu->isVisible()) menu->close();
  });
  QTest::mouseClick(dlg.Platzhalter(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000));
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QStringLiteral(QT_TESTCASE_BUILDDIR "/series-placeholder-menu.png")));
  EXPECT_EQ(dlg.TemplateText(), "<Aufnahme> <Kamera> ###");
  EXPECT_EQ(newNames(dlg), (Names{"2026-12-24 EOS R 001.jpg", "2026-12-24 Z6 002.jpg", "2026-12-25  003.jpg"}));

  // Typing again, and opening the dialog on the same files again, reads none.
  EXPECT_EQ(dlg.Cache().Reads(), 3u);
  typeTemplate(dlg, QStringLiteral("<Objektiv>_<Breite>_#"));
  EXPECT_EQ(newNames(dlg), (Names{"RF 35mm_16_1.jpg", "_8_2.jpg", "_8_3.jpg"}));
  dlg.SetRows({{"b.jpg", {}, nullptr}, {"a.jpg", {}, nullptr}});
  dlg.ApplyTemplate();
  const Names again{"_8_1.jpg", "RF 35mm_16_2.jpg"};
  EXPECT_TRUE(QTest::qWaitFor([&] { return newNames(dlg) == again; }, 5000)) << newNames(dlg)[0];
  EXPECT_EQ(dlg.Cache().Reads(), 3u);
}

// OK while values are still coming waits for them: the names renamed to are
// the finished ones.
TEST(RenameDlgFactsTest, OkWaitsForTheLastValues) {
  test::TempDir dir;
  const std::string photo = test::PhotoWithExif({"2026:12:24 18:00:00", "Canon", "EOS R", "", 1, {}});
  std::vector<TSeriesRow> rows;
  for (int i = 0; i < 400; ++i) {
    const std::string name = "p" + std::to_string(i) + ".jpg";
    ASSERT_TRUE(test::WriteBytes(dir.file(name), photo));
    rows.push_back({name, {}, nullptr});
  }
  TRenameDlg dlg;
  dlg.SetProgressAfterMs(0);
  dlg.SetFolder(dir.path());
  dlg.SetRows(std::move(rows));
  dlg.SetTemplateText("#");
  dlg.ApplyTemplate();
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  typeTemplate(dlg, QStringLiteral("<Kamera> #"));
  QTest::mouseClick(dlg.Button1(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 10000));
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  for (std::size_t i = 0; i < dlg.Rows().size(); ++i)
    ASSERT_EQ(dlg.Rows()[i].NewName, "EOS R " + std::to_string(i + 1) + ".jpg");
  EXPECT_FALSE(dlg.ReadProgress() && dlg.ReadProgress()->isVisible());
}

}  // namespace
}  // namespace velkaro
