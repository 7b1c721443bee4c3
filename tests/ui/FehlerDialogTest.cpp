/*
 * Drives the error dialog with clicks, keys and screenshots. ReportFileError puts the message into
 * the label and, unless the dialog is silenced, does not return until the dialog is closed, so a
 * ModalScript has to be set up before the call to close it from inside. The layout tests silence
 * the dialog first, so that a report returns at once and the label's caption, font and pixels can
 * be examined. The shortening of long paths is also tested by itself, on plain text and a given
 * width.
 */
#include "ui/Fehler_U.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "controls/Label3D.h"
#include "controls/UiFont.h"
#include "ui/support/ModalScript.h"

namespace velkaro {
namespace {

using test::ModalScript;

// Carriage returns separate the parts of a report: split at them, this text gives the source with
// its arrow at 0, the target at 2 and the reason at 4, with empty parts between.
const std::string kClash =
    "/tmp/f/a.jpg -> \r\r/tmp/f/b.jpg\r\rDie Datei existiert bereits\n";

TEST(FehlerDialogTest, ReportWhileSilencedReplacesTheTextAndShowsNothing) {
  TFehler dlg;
  dlg.SetSilenced(true);
  ModalScript none;
  dlg.ReportFileError("erster Fehler");
  dlg.ReportFileError(kClash);
  EXPECT_EQ(none.unexpected(), 0);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.MessageText(), QString::fromStdString(kClash));
  EXPECT_TRUE(dlg.Silenced());
}

TEST(FehlerDialogTest, ClickOnTheCaptionLabelTogglesShow) {
  for (const bool start : {false, true}) {
    TFehler dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.SetSilenced(start);
    QTest::mouseClick(dlg.Label3D13(), Qt::LeftButton);
    EXPECT_EQ(dlg.Show()->isChecked(), !start);
    QTest::mouseClick(dlg.Label3D13(), Qt::LeftButton);
    EXPECT_EQ(dlg.Show()->isChecked(), start);
    EXPECT_EQ(dlg.Silenced(), start);
  }
}

// However the dialog is closed, the report returns, the dialog is hidden and
// text and Show stay as they were.
TEST(FehlerDialogTest, EveryWayOfClosingContinuesTheSameWay) {
  struct Case {
    const char* name;
    std::function<void(TFehler&)> close;
  };
  const Case cases[] = {
      {"click on Schließen", [](TFehler& d) { QTest::mouseClick(d.Button1(), Qt::LeftButton); }},
      {"Enter on Schließen, where the focus starts",
       [](TFehler& d) {
         ASSERT_EQ(d.focusWidget(), d.Button1());
         QTest::keyClick(d.Button1(), Qt::Key_Return);
       }},
      {"Enter with the box focused",
       [](TFehler& d) {
         // Return must close the dialog even from the box and must not tick it; Silenced() is
         // checked for this below.
         d.Show()->setFocus();
         QTest::keyClick(d.Show(), Qt::Key_Return);
       }},
      {"the frame's close box", [](TFehler& d) { d.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFehler dlg;
    bool shownWithText = false;
    // This step runs while ReportFileError below is still waiting, the only time when the dialog
    // can be seen with its text; the flag carries the result out.
    ModalScript script({[&](QWidget* w) {
      ASSERT_EQ(w, &dlg);
      shownWithText = dlg.MessageText() == QString::fromStdString(kClash);
      c.close(dlg);
    }});
    dlg.ReportFileError(kClash);
    EXPECT_EQ(script.played(), 1u);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_TRUE(shownWithText);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.Silenced());
    EXPECT_EQ(dlg.MessageText(), QString::fromStdString(kClash));
  }
}

TEST(FehlerDialogTest, ShowCheckedInTheDialogSilencesLaterReports) {
  TFehler dlg;
  // One step for two reports: the second must change the text without opening the dialog, so the
  // count of played steps stays at 1.
  ModalScript script({[&](QWidget*) {
    QTest::mouseClick(dlg.Show(), Qt::LeftButton, {}, QPoint(6, 6));
    QTest::mouseClick(dlg.Button1(), Qt::LeftButton);
  }});
  dlg.ReportFileError("eins");
  EXPECT_TRUE(dlg.Silenced());
  dlg.ReportFileError("zwei");
  EXPECT_EQ(script.played(), 1u);
  EXPECT_EQ(script.unexpected(), 0);
  EXPECT_EQ(dlg.MessageText(), QStringLiteral("zwei"));
}

// Pixels of the dialog outside the message label's rectangle.
std::vector<QRgb> outsideLabel(const QImage& shot, const QRect& label) {
  // The order is row by row, so two shots of equal size can be compared pixel by pixel.
  std::vector<QRgb> pixels;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (!label.contains(x, y)) pixels.push_back(shot.pixel(x, y));
  return pixels;
}

// Both ends are included, which fits QRect::right(). Gray below 160 counts as ink; pure red has 87
// and would count too, so the range must keep clear of the red sign.
bool rowHasInk(const QImage& image, int y, int left, int right) {
  for (int x = left; x <= right; ++x)
    if (qGray(image.pixel(x, y)) < 160) return true;
  return false;
}

bool columnHasInk(const QImage& image, int x, int top, int bottom) {
  for (int y = top; y <= bottom; ++y)
    if (qGray(image.pixel(x, y)) < 160) return true;
  return false;
}

std::string deepPath(const std::string& file) {
  std::string path;
  // Nine folders from Fotosammlung_2015 to Fotosammlung_2023, 18 characters each with the slash,
  // put 162 characters before the file.
  for (int i = 0; i < 9; ++i) path += "/Fotosammlung_" + std::to_string(2015 + i);
  return path + "/" + file;
}

// However long the message, it stays inside the label's fixed 433 x 105 and
// the window keeps its size; a clash of two deep paths still shows whole,
// its reason included.
TEST(FehlerDialogTest, LongMessagesStayInsideTheLabel) {
  std::string absurd;
  for (int i = 0; i < 40; ++i) absurd += "/ein/sehr/langer/Pfad/zu/einer/Datei_" + std::to_string(i) + ".jpg ";
  absurd += "\r\r\r\rDie Datei existiert bereits";
  struct Case {
    const char* name;
    std::string text;
    bool wholeVisible;
  };
  const Case cases[] = {
      {"two deep paths",
       deepPath("IMG_0042.jpg") + " -> \r\r" + deepPath("Urlaub 42.jpg") + "\r\rDie Datei existiert bereits\n",
       true},
      {"far too long", absurd, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFehler dlg;
    // Silenced, the report below updates the open window and returns at once.
    dlg.SetSilenced(true);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QSize size = dlg.size();
    // Taken before the report, as the picture that everything outside the label must still match.
    const QImage empty = dlg.grab().toImage();
    dlg.ReportFileError(c.text);
    const QImage full = dlg.grab().toImage();
    full.save(QDir(QCoreApplication::applicationDirPath()).filePath("TFehler-long-" + QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')) + ".png"));

    const QRect label = dlg.Label3D1()->geometry();
    EXPECT_EQ(dlg.size(), size);
    EXPECT_EQ(label, QRect(48, 8, 433, 105));
    EXPECT_TRUE(outsideLabel(empty, label) == outsideLabel(full, label));
    // Row 28 must hold ink; without this a label that drew nothing would pass the edge checks.
    EXPECT_TRUE(rowHasInk(full, label.top() + 20, label.left(), label.right())) << "drawn at all";
    if (c.wholeVisible) {
      // Letters cut off at an edge would leave ink in its outermost pixels, so these must be blank
      // when the whole message has to show.
      EXPECT_FALSE(rowHasInk(full, label.top(), label.left(), label.right())) << "cut at the top";
      EXPECT_FALSE(rowHasInk(full, label.bottom(), label.left(), label.right())) << "cut at the bottom";
      EXPECT_FALSE(columnHasInk(full, label.left(), label.top(), label.bottom())) << "cut at the left";
      EXPECT_FALSE(columnHasInk(full, label.right(), label.top(), label.bottom())) << "cut at the right";
    }
  }
}

// The system's reason stays whole and readable however long the paths: the
// paths wrap after their folders while the letters stay at least 11 pixels,
// and are shortened in their middle before the letters get smaller.
TEST(FehlerDialogTest, TheReasonStaysReadableBesideLongPaths) {
  const std::string reason = "Die Datei existiert bereits";
  // A name of 240 letters has no folder at which it could wrap.
  const std::string longFile(240, 'x');
  struct Case {
    const char* name;
    std::string source, target;
    bool shortened;
  };
  const Case cases[] = {
      {"short paths stay as they are", "/tmp/f/a.jpg", "/tmp/f/b.jpg", false},
      {"paths that wrap once stay whole", "/home/anna/Bilder/Urlaub/Nordsee/2024/Juli/IMG_0042.jpg",
       "/home/anna/Bilder/Urlaub/Nordsee/2024/Juli/Urlaub Nordsee 42.jpg", false},
      {"deep paths are shortened", deepPath("IMG_0042.jpg"), deepPath("Urlaub 42.jpg"), true},
      {"a file name longer than the label", "/tmp/f/" + longFile + ".jpg", "/tmp/f/" + longFile + "-2.jpg", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFehler dlg;
    dlg.SetSilenced(true);
    dlg.ReportFileError(c.source + " -> \r\r" + c.target + "\r\r" + reason + "\n");
    const TLabel3D& label = *dlg.Label3D1();
    EXPECT_GE(label.font().pixelSize(), 11);
    EXPECT_EQ(label.Layout(), TTextLayout::tlCenter) << "the whole message fits";
    // The caption may hold zero-width spaces (U+200B), which are taken out before the comparison.
    // Splitting at the carriage returns then gives five parts, with the source at 0, the target at
    // 2 and the reason at 4.
    const QStringList lines = label.Caption().remove(QChar(0x200B)).split(QChar(13));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[4].trimmed().toStdString(), reason);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" -> ")));
    if (c.shortened) {
      const QFontMetrics metrics(label.font());
      for (const int i : {0, 2}) {
        EXPECT_TRUE(lines[i].contains(QStringLiteral("...")) || lines[i].contains(QChar(0x2026)))
            << lines[i].toStdString();
        EXPECT_LT(metrics.horizontalAdvance(lines[i]), label.width()) << lines[i].toStdString();
      }
      // What tells the two apart, the file's end, is kept.
      EXPECT_TRUE(lines[0].endsWith(QStringLiteral(".jpg -> ")));
      EXPECT_TRUE(lines[2].endsWith(QStringLiteral(".jpg")));
    } else {
      EXPECT_EQ(lines[0].toStdString(), c.source + " -> ");
      EXPECT_EQ(lines[2].toStdString(), c.target);
    }
  }
}

// Only the lines before the reason are paths; lines that fit stay.
TEST(FehlerDialogTest, ShortenedMessageTouchesOnlyTooWidePaths) {
  const QFontMetrics metrics(LayoutUiFont(13));
  // The reason is full of slashes and far wider than 120 pixels, so it looks like a path and is
  // spared only by its place as the last line.
  const QString wideReason = QString(QStringLiteral("Grund/")).repeated(40);
  struct Case {
    const char* name;
    QString message, expected;
  };
  const Case cases[] = {
      {"all fits", QStringLiteral("/a/b.jpg -> \r\r/a/c.jpg\r\rGrund"),
       QStringLiteral("/a/b.jpg -> \r\r/a/c.jpg\r\rGrund")},
      {"a wide reason is left alone", QStringLiteral("/a/b.jpg\r\r") + wideReason,
       QStringLiteral("/a/b.jpg\r\r") + wideReason},
      {"a single line is the reason", wideReason, wideReason},
      {"a deep source keeps its root, file and arrow",
       QStringLiteral("/") + QString(QStringLiteral("Ordner/")).repeated(30) + QStringLiteral("b.jpg -> \r\r/c.jpg\r\rGrund"),
       QStringLiteral("/.../Ordner/b.jpg -> \r\r/c.jpg\r\rGrund")},
  };
  for (const Case& c : cases) {
    const QString shortened = ShortenedMessage(c.message, metrics, 120);
    // The case is picked out by its name, so renaming it would send it to the exact comparison.
    if (QString(c.name).startsWith(QStringLiteral("a deep"))) {
      // As many folders as fit stay; the shape is what counts.
      EXPECT_TRUE(shortened.startsWith(QStringLiteral("/.../"))) << shortened.toStdString();
      EXPECT_TRUE(shortened.endsWith(QStringLiteral("/b.jpg -> \r\r/c.jpg\r\rGrund"))) << shortened.toStdString();
      EXPECT_LE(metrics.horizontalAdvance(shortened.section(QChar(13), 0, 0)), 120);
    } else {
      EXPECT_EQ(shortened, c.expected) << c.name;
    }
  }
}

// Counts the bands of rows inside rect that hold ink (pixels darker than the
// pale background).
int inkBands(const QImage& image, const QRect& rect) {
  int bands = 0;
  bool inBand = false;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    bool ink = false;
    for (int x = rect.left(); x <= rect.right() && !ink; ++x) ink = qGray(image.pixel(x, y)) < 160;
    // A band is counted in its first inked row, so ink in rows 20 to 25 and 40 to 45 gives 2, and
    // one that reaches the bottom edge counts as well.
    if (ink && !inBand) ++bands;
    inBand = ink;
  }
  return bands;
}

TEST(FehlerDialogTest, LooksRight) {
  TFehler dlg;
  // Silencing comes first, so the report only sets the text and show() opens the window without
  // waiting.
  dlg.SetSilenced(true);
  dlg.ReportFileError(kClash);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const QImage shot = dlg.grab().toImage();
  const QString out = QDir(QCoreApplication::applicationDirPath()).filePath("TFehler.png");
  EXPECT_TRUE(shot.save(out)) << out.toStdString();

  // Background tile at the free right edge, the red sign at the top left,
  // and the message in three blocks: source, target, system text.
  EXPECT_GE(qGray(shot.pixel(shot.width() - 3, shot.height() - 3)), 231);
  // The image starts at 8, 8, so this looks 14 across and 7 down into it.
  EXPECT_EQ(shot.pixel(8 + 14, 8 + 7), qRgb(255, 0, 0));
  // Three bands also mean that no path wrapped, since a second line of a path would add a band.
  EXPECT_EQ(inkBands(shot, dlg.Label3D1()->geometry()), 3);
}

}  // namespace
}  // namespace velkaro
