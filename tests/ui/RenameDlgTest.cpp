/*
 * Drives the series dialog with keys, clicks and setters, and checks its rows, fields, geometry
 * and result. Most tests begin with fill, which sets rows, start number and template and then
 * applies the template; after that, typing and spinner clicks recompute the rows by themselves.
 * Tests that send input show the window first and wait until it is exposed, or run it through exec
 * with a ModalScript acting inside. New names can be read from the dialog's rows and from the
 * list's model, which must agree.
 */
#include "ui/Rename_U.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "controls/KVEdit.h"
#include "controls/Label3D.h"
#include "controls/UpDownEx.h"
#include "ui/Background.h"
#include "ui/WindowPlacement.h"
#include "ui/support/ModalScript.h"

namespace velkaro {
namespace {

using test::ModalScript;

// Reads the data behind the list; shownNewNames reads what the view is given.
std::vector<std::string> newNames(const TRenameDlg& dlg) {
  std::vector<std::string> names;
  for (const TSeriesRow& row : dlg.Rows()) names.push_back(row.NewName);
  return names;
}

// Column 1 of the model holds the new name, column 0 the old one.
std::vector<std::string> shownNewNames(const TRenameDlg& dlg) {
  std::vector<std::string> names;
  const QAbstractItemModel* model = dlg.LV()->model();
  for (int r = 0; r < model->rowCount(); ++r) names.push_back(model->index(r, 1).data().toString().toStdString());
  return names;
}

// A dialog filled as the series command fills it.
void fill(TRenameDlg& dlg, const std::vector<std::string>& names, const std::string& pattern, int start) {
  std::vector<TSeriesRow> rows;
  // The new name starts empty and is filled by ApplyTemplate.
  for (const std::string& n : names) rows.push_back({n, {}, nullptr});
  dlg.SetRows(std::move(rows));
  dlg.SetStartNumber(start);
  dlg.SetTemplateText(pattern);
  // Must come last: a template set by code does not recompute the rows, and the names depend on
  // rows, number and pattern together.
  dlg.ApplyTemplate();
}

// Three different extensions, one of them in capitals, show whether each row keeps its own.
const std::vector<std::string> kSeries = {"IMG_0042.jpg", "IMG_0043.JPG", "Notiz.txt"};

TEST(RenameDlgTest, PlacementOverTheMainWindow) {
  struct Case {
    QRect mainFrame;
    QPoint expected;
  };
  // The dialog is centred with a size of 508 by 474. For the first frame x is 100 + (885 - 508) /
  // 2 = 100 + 188 = 288, and y is 50 + (687 - 474) / 2 = 50 + 106 = 156.
  const Case cases[] = {
      {QRect(100, 50, 885, 687), QPoint(288, 156)},
      {QRect(0, 0, 1000, 701), QPoint(246, 113)},
      {QRect(300, 200, 1000, 701), QPoint(546, 313)},
      // Smaller than the dialog: halves truncate toward zero (h(-109) = -54).
      {QRect(10, 10, 399, 301), QPoint(10 - 54, 10 - 86)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SeriesDialogPosition(c.mainFrame), c.expected);
    QWidget main;
    main.setGeometry(c.mainFrame);
    TRenameDlg dlg(&main);
    dlg.PlaceOver(main);
    // Where the test's screen cannot hold it there, it is moved in whole.
    const QPoint kept = KeptOnScreen(QRect(c.expected, QSize(508, 474)), AvailableArea(main));
    // Compared as an offset from the main window, so the test still holds where that window did
    // not land exactly at the place asked for.
    EXPECT_EQ(dlg.frameGeometry().topLeft() - main.frameGeometry().topLeft(), kept - c.mainFrame.topLeft());
  }
}

// The spinner rests at 0 and steps the start number by one per click, never
// below 0; the rows follow every step.
TEST(RenameDlgTest, SpinnerSteps) {
  enum Step { Up, Down };
  struct Case {
    const char* name;
    int start;
    const char* typed;  // typed into EAnfang first, or nullptr
    std::vector<Step> clicks;
    std::vector<int> startAfterEachClick;
  };
  const Case cases[] = {
      {"0 and down stays 0", 0, nullptr, {Down}, {0}},
      {"5 and three up", 5, nullptr, {Up, Up, Up}, {6, 7, 8}},
      {"down from 2", 2, nullptr, {Down, Down, Down}, {1, 0, 0}},
      {"typed -3 then up gives 0", 5, "-3", {Up, Up}, {0, 1}},
      {"typed -3 then down gives 0", 5, "-3", {Down}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRenameDlg dlg;
    fill(dlg, kSeries, "IMG_####", c.start);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    if (c.typed) {
      dlg.EAnfang()->setFocus();
      dlg.EAnfang()->selectAll();
      QTest::keyClicks(dlg.EAnfang(), QString::fromLatin1(c.typed));
      // Typing is not limited, so -3 is taken as it is. The limit acts on the step: -3 and one up
      // is -2, which becomes 0, and the next click gives 1.
      EXPECT_EQ(dlg.FStartNumber(), std::stoi(c.typed));
    }
    TUpDownEx* spinner = dlg.Anfang();
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      // A click in the upper half steps up and one in the lower half steps down; a quarter and
      // three quarters of the height hit the middle of each.
      const int y = c.clicks[i] == Up ? spinner->height() / 4 : spinner->height() * 3 / 4;
      QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, y));
      const int n = c.startAfterEachClick[i];
      EXPECT_EQ(dlg.FStartNumber(), n) << "click " << i;
      EXPECT_EQ(dlg.EAnfang()->text().toStdString(), std::to_string(n));
      EXPECT_EQ(spinner->Position(), 0);
      char first[32];
      // Four '#' give at least four digits, so 6 becomes IMG_0006.jpg. Only the first row is
      // checked, as it carries the start number itself.
      std::snprintf(first, sizeof first, "IMG_%04d.jpg", n);
      EXPECT_EQ(newNames(dlg).front(), first);
      EXPECT_EQ(shownNewNames(dlg).front(), first);
    }
  }
}

// Typing into Vorlage and picking from its history recompute the rows at
// once; a text set by code waits for ApplyTemplate.
TEST(RenameDlgTest, TemplateChangesRecomputeTheRows) {
  TRenameDlg dlg;
  dlg.SetTemplateHistory({"Urlaub ##.jpg", "* (#)"});
  fill(dlg, kSeries, "IMG_####", 42);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  // The template has no extension, so each row keeps its own, in its own case.
  EXPECT_EQ(newNames(dlg), (std::vector<std::string>{"IMG_0042.jpg", "IMG_0043.JPG", "IMG_0044.txt"}));

  QLineEdit* edit = dlg.Vorlage()->lineEdit();
  edit->setFocus();
  edit->selectAll();
  // Both groups of '#' take the same number, each with its own width as the minimum.
  QTest::keyClicks(edit, QStringLiteral("#-##"));
  EXPECT_EQ(dlg.TemplateText(), "#-##");
  EXPECT_EQ(newNames(dlg), (std::vector<std::string>{"42-42.jpg", "43-43.JPG", "44-44.txt"}));

  QTest::keyClick(edit, Qt::Key_Down);  // the first history entry
  EXPECT_EQ(dlg.TemplateText(), "Urlaub ##.jpg");
  // This template brings its own extension, which replaces that of every row: IMG_0043.JPG ends in
  // .jpg and so does Notiz.txt.
  EXPECT_EQ(newNames(dlg), (std::vector<std::string>{"Urlaub 42.jpg", "Urlaub 43.jpg", "Urlaub 44.jpg"}));

  dlg.SetTemplateText("Teil ###");
  EXPECT_EQ(newNames(dlg).front(), "Urlaub 42.jpg");
  EXPECT_EQ(dlg.Vorlage()->currentText().toStdString(), "Teil ###");
}

TEST(RenameDlgTest, HistoryKeepsEveryEntryAsItIs) {
  // Holds a repeat, an empty entry and one with the single byte E9, which is not valid UTF-8 here.
  // All must come back byte for byte, so neither sorting out repeats nor a lossy conversion is
  // allowed.
  const std::vector<std::string> history = {"IMG_####", "", "IMG_####", "Caf\xE9 ##", "* (#)"};
  TRenameDlg dlg;
  // Set before the history, to show that neither filling nor extending the list touches the text
  // being edited.
  dlg.SetTemplateText("Vorlage bleibt");
  dlg.SetTemplateHistory(history);
  EXPECT_EQ(dlg.TemplateHistory(), history);
  dlg.AppendTemplate("");
  dlg.AppendTemplate("IMG_####");
  std::vector<std::string> longer = history;
  longer.push_back("");
  longer.push_back("IMG_####");
  EXPECT_EQ(dlg.TemplateHistory(), longer);
  EXPECT_EQ(dlg.TemplateText(), "Vorlage bleibt");
  EXPECT_EQ(dlg.Vorlage()->currentText().toStdString(), "Vorlage bleibt");
}

// Enter presses OK from everywhere but EAnfang, which keeps Enter and Esc for
// itself; Esc cancels.
TEST(RenameDlgTest, EnterAndEscape) {
  enum Target { InVorlage, InEAnfang, InList, OnCancelButton };
  struct Case {
    const char* name;
    Target target;
    Qt::Key key;
    int expected;  // the dialog's result, or -1: still open after the key
  };
  const Case cases[] = {
      {"Enter in Vorlage", InVorlage, Qt::Key_Return, QDialog::Accepted},
      {"Enter in the list", InList, Qt::Key_Return, QDialog::Accepted},
      {"Enter in EAnfang", InEAnfang, Qt::Key_Return, -1},
      {"Esc in Vorlage", InVorlage, Qt::Key_Escape, QDialog::Rejected},
      {"Esc in EAnfang", InEAnfang, Qt::Key_Escape, -1},
      {"Enter on Abbrechen", OnCancelButton, Qt::Key_Return, QDialog::Rejected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRenameDlg dlg;
    fill(dlg, kSeries, "IMG_####", 42);
    bool stayedOpen = false;
    // exec blocks until the dialog is left, so the key has to be sent from a step that runs inside
    // it.
    ModalScript script({[&](QWidget*) {
      QWidget* target = c.target == InVorlage   ? static_cast<QWidget*>(dlg.Vorlage()->lineEdit())
                        : c.target == InEAnfang ? static_cast<QWidget*>(dlg.EAnfang())
                        : c.target == InList    ? static_cast<QWidget*>(dlg.LV())
                                                : static_cast<QWidget*>(dlg.Button2());
      target->setFocus();
      QTest::keyClick(target, c.key);
      stayedOpen = dlg.isVisible();
      // Where the key left the dialog open, this click ends exec; the test would hang without it.
      if (stayedOpen) QTest::mouseClick(dlg.Button2(), Qt::LeftButton);
    }});
    const int result = dlg.exec();
    EXPECT_EQ(script.played(), 1u);
    // Here the result comes from the click on the cancel button, so it says nothing about the key
    // and is not compared.
    if (c.expected < 0) {
      EXPECT_TRUE(stayedOpen);
    } else {
      EXPECT_FALSE(stayedOpen);
      EXPECT_EQ(result, c.expected);
    }
  }
}

TEST(RenameDlgTest, FixedSizeAndStretchedLayout) {
  TRenameDlg dlg;
  EXPECT_EQ(dlg.size(), QSize(500, 442));
  // Equal limits mean that the user cannot resize the dialog; only setFixedSize below can.
  EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
  EXPECT_EQ(dlg.LV()->geometry(), QRect(10, 160, 479, 241));

  dlg.show();  // a hidden window lays out only when shown
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  dlg.setFixedSize(600, 500);
  // The frame and both labels keep a margin of 10 on each side: 600 - 2 * 10 = 580.
  EXPECT_EQ(dlg.findChild<QFrame*>(QStringLiteral("Bevel1"))->geometry(), QRect(10, 8, 580, 137));
  EXPECT_EQ(dlg.Label3D3()->geometry(), QRect(10, 8, 580, 33));
  EXPECT_EQ(dlg.Label3D4()->geometry(), QRect(10, 39, 580, 42));
  // The list takes up the whole growth: 479 + 100 = 579 wide and 241 + 58 = 299 high.
  EXPECT_EQ(dlg.LV()->geometry(), QRect(10, 160, 579, 299));
  // The buttons stand 11 apart, 11 from the right edge (600 - 514 - 75) and 8 from the bottom (500
  // - 467 - 25).
  EXPECT_EQ(dlg.Button1()->geometry(), QRect(428, 467, 75, 25));
  EXPECT_EQ(dlg.Button2()->geometry(), QRect(514, 467, 75, 25));
  EXPECT_EQ(dlg.Vorlage()->geometry(), QRect(96, 88, 225, 21));
  EXPECT_EQ(dlg.EAnfang()->geometry(), QRect(96, 112, 81, 21));
}

TEST(RenameDlgTest, LooksRight) {
  TRenameDlg dlg;
  dlg.SetTemplateHistory({"IMG_####", "Urlaub ##"});
  fill(dlg, {"IMG_0042.jpg", "IMG_0043.JPG", "IMG_0044.jpg", "Notiz.txt", "Scan01b.tif"}, "IMG_####", 42);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const QImage shot = dlg.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The picture stays beside the test program, so it can also be looked at.
  const QString out = QDir(QCoreApplication::applicationDirPath()).filePath("TRenameDlg.png");
  EXPECT_TRUE(shot.save(out)) << out.toStdString();

  // The tile shows where no control stands, aligned to the client's corner.
  const QImage tile = MakeBackgroundImage().convertToFormat(QImage::Format_RGB32);
  // The tile repeats every 202 by 158 pixels: (250, 420) shows the tile's pixel (48, 104), as 250
  // - 202 = 48 and 420 - 2 * 158 = 104. A control moved over one of these points would break the
  // check.
  for (const QPoint p : {QPoint(3, 150), QPoint(250, 420), QPoint(495, 3)})
    EXPECT_EQ(shot.pixel(p), tile.pixel(p.x() % 202, p.y() % 158)) << p.x() << "," << p.y();
  EXPECT_EQ(dlg.LV()->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Alter Name");
  EXPECT_EQ(dlg.LV()->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Neuer Name");
  EXPECT_EQ(dlg.LV()->model()->rowCount(), 5);
}

}  // namespace
}  // namespace velkaro
