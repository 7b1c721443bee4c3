// How the window looks: the bottom stack, the red frame, the row colours,
// the shortened path, and a screenshot to look at.
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QToolButton>

#include "controls/KVStatusBar.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

class MainWindowLookTest : public MainWindowFixture {
 protected:
  QColor pixel(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }
};

// Two files are checked, one row is selected and a preview is made, so that several row states are
// in one picture. The test itself proves only that the picture can be saved and has the right
// size; the look is left to the eye.
TEST_F(MainWindowLookTest, ScreenshotOfAListedFolder) {
  for (const char* name : {"Urlaub 001.jpg", "Urlaub 002.jpg", "brief.txt", "NotizenAlt.doc"}) files.write(name);
  startWindow();
  listFolder(files.path());
  form->List().SetChecked(0, true);
  form->List().SetChecked(1, true);
  click(form->UpdateList);
  clickRow(1);
  const QImage shot = form->grab().toImage();
  const std::string out = std::string(QT_TESTCASE_BUILDDIR) + "/main-window.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(out)));
  // A grab is measured in device pixels, so this holds at a scale factor of 1.
  EXPECT_EQ(shot.size(), QSize(877, 653));
}

// The stack keeps its heights and its distance from the bottom: 23 + 364 + 22 = 409 for the strip
// and 364 + 22 = 386 for the list. At 653 the strip is thus at 244, at 800 it is at 391. Only the
// widths grow, and the buttons at the upper right do not move.
TEST_F(MainWindowLookTest, BottomStackFollowsTheWindowAndTheFrameStays) {
  startWindow();
  for (const QSize client : {QSize(877, 653), QSize(1100, 800), QSize(792, 566)}) {
    form->resize(client);
    QApplication::processEvents();
    const int h = client.height();
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, h - 409, client.width(), 23));
    EXPECT_EQ(form->LV->geometry(), QRect(0, h - 386, client.width(), 364));
    EXPECT_EQ(form->KVS->geometry(), QRect(0, h - 22, client.width(), 22));
    EXPECT_EQ(form->Aktion->geometry(), QRect(600, 10, 180, 22));
    EXPECT_EQ(form->Laden->geometry(), QRect(600, 161, 180, 22));
    const QImage shot = form->grab().toImage();
    const QColor red(255, 0, 0);
    // The frame runs from 598 to 781 across and from 8 to 83 down, around the three buttons that
    // fill 600 to 779 and 10 to 81.
    for (const QPoint corner : {QPoint(598, 8), QPoint(781, 8), QPoint(598, 83), QPoint(781, 83), QPoint(690, 8)})
      EXPECT_EQ(shot.pixelColor(corner), red) << corner.x() << "," << corner.y();
    // Three points lie one pixel beyond the left, right and bottom lines. The last, (599, 9), is
    // inside the corner and shows that the line is one pixel thick.
    for (const QPoint outside : {QPoint(597, 8), QPoint(782, 40), QPoint(690, 84), QPoint(599, 9)})
      EXPECT_NE(shot.pixelColor(outside), red) << outside.x() << "," << outside.y();
  }
}

// At the window's first width every tool button stands whole on the strip,
// none over another, each caption whole inside its button's margins.
TEST_F(MainWindowLookTest, ToolButtonsFitTheStripAndTheirCaptions) {
  startWindow();
  const QList<QToolButton*> buttons = form->TB->findChildren<QToolButton*>();
  // The end of the button before. The buttons have to come in their order from left to right, or
  // the first check below fails; gaps between groups are allowed.
  int right = 0;
  for (const QToolButton* b : buttons) {
    SCOPED_TRACE(b->objectName().toStdString());
    if (b->isHidden()) continue;  // "»", which a strip of full width does not need
    EXPECT_GE(b->x(), right);
    right = b->x() + b->width();
    EXPECT_LE(right, form->TB->width());
    // The text needs 4 pixels to spare: in a button 62 wide it may take 58 at most.
    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 4, b->width());
  }
}

TEST_F(MainWindowLookTest, RowsAreGreenWhenSelectedAndLightGreenWhenChecked) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) files.write(name);
  startWindow();
  listFolder(files.path());
  form->List().SetChecked(0, true);  // checked only
  form->List().SetChecked(1, true);  // checked and selected
  clickRow(1);
  // Ctrl adds this row to the selection; a plain click would drop row 1.
  clickRow(2, Qt::ControlModifier);  // selected only
  form->LV->clearFocus();           // the selection shows without focus too
  QApplication::processEvents();
  QWidget* viewport = form->LV->viewport();
  const QImage shot = viewport->grab().toImage();
  // One pixel near the right edge stands for the whole row, so the colour has to reach across the
  // full width.
  const auto rowColour = [&](int row) {
    const QRect r = rowRect(row);
    return shot.pixelColor(viewport->width() - 4, r.center().y());
  };
  EXPECT_EQ(rowColour(0), QColor(196, 255, 196));
  // Selection wins over the check mark: this row has both and looks like row 2.
  EXPECT_EQ(rowColour(1), QColor(0, 170, 0));
  EXPECT_EQ(rowColour(2), QColor(0, 170, 0));
  EXPECT_NE(rowColour(2), QColor(196, 255, 196));
}

TEST_F(MainWindowLookTest, ALongPathIsShortenedAndShowsMoreWhenWider) {
  std::string relative, deep;
  for (const char* part : {"Fotoalbum der ganzen Familie aus vielen Jahren", "Sommerurlaub an der See im Norden",
                           "Zweite Woche mit Regen und Wind", "Ausflüge"}) {
    // The path grows by one folder each time, "A", then "A/B", and deep ends as the innermost of
    // the four.
    relative += (relative.empty() ? "" : "/") + std::string(part);
    deep = files.mkdir(relative);
  }
  startWindow();
  listFolder(deep);
  form->resize(792, 566);
  QApplication::processEvents();
  const QString narrow = caption(form->L1);
  EXPECT_TRUE(narrow.contains(QStringLiteral("...")));
  // The cut has to fall before the last folder, whose name stays readable.
  EXPECT_TRUE(narrow.endsWith(QStringLiteral("Ausflüge")));
  form->resize(1600, 653);
  QApplication::processEvents();
  const QString wide = caption(form->L1);
  // Only the lengths are compared, since how much fits depends on the font and on where the
  // temporary folder lies.
  EXPECT_GT(wide.size(), narrow.size());
}

}  // namespace
}  // namespace velkaro::test
