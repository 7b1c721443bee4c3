// The windows at the screen's scale. Each test saves its screenshot named
// after the scale ("look-2-main-window.png"); the build runs this suite once
// more at 1.5 and at 2. Checked here: the picture has the screen's density,
// one-pixel lines stay one logical pixel (scale device pixels, give or take
// the rounding of 1.5), and the tiled background has no seams.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "controls/Colors.h"
#include "controls/KVStatusBar.h"
#include "controls/Label3D.h"
#include "ui/Background.h"
#include "ui/Fehler_U.h"
#include "ui/Rename_U.h"
#include "ui/WindowPlacement.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

QString scaleName() {
  const double scale = qApp->devicePixelRatio();
  return std::floor(scale) == scale ? QString::number(int(scale)) : QString::number(scale, 'f', 1);
}

// Named after the scale, and after the window system unless offscreen:
// "look-2-main-window.png", "look-xcb-2-main-window.png".
void save(const QImage& shot, const char* what) {
  const QString platform = QGuiApplication::platformName();
  const QString prefix = platform == QLatin1String("offscreen") ? QString() : platform + QLatin1Char('-');
  const QString out =
      QStringLiteral(QT_TESTCASE_BUILDDIR "/look-%1%2-%3.png").arg(prefix, scaleName(), QLatin1String(what));
  ASSERT_TRUE(shot.save(out)) << out.toStdString();
}

QImage grabAtScale(QWidget& w) {
  const QImage shot = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const double scale = shot.devicePixelRatio();
  EXPECT_DOUBLE_EQ(scale, qApp->devicePixelRatio());
  EXPECT_EQ(shot.width(), int(std::ceil(w.width() * scale - 0.01)));
  return shot;
}

bool isTileGrey(QRgb p) {
  return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) >= 231;
}

// Every device pixel of a logical rectangle where only background shows is
// one of the tile's greys: no gaps, seams or lines between the tiles. At
// whole scales the tile is the one-scale tile grown pixel by pixel.
void expectTiledBackground(const QImage& shot, const QRect& logical) {
  const double scale = shot.devicePixelRatio();
  const QImage tile = MakeBackgroundImage().convertToFormat(QImage::Format_RGB32);
  const bool whole = std::floor(scale) == scale;
  const QRect device(int(std::ceil(logical.x() * scale)), int(std::ceil(logical.y() * scale)),
                     int(logical.width() * scale) - 1, int(logical.height() * scale) - 1);
  int wrong = 0;
  for (int y = device.top(); y <= device.bottom(); ++y) {
    for (int x = device.left(); x <= device.right(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if (!isTileGrey(p)) ++wrong;
      else if (whole && p != tile.pixel(int(x / scale) % kBackgroundTileWidth, int(y / scale) % kBackgroundTileHeight))
        ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "in " << logical.x() << "," << logical.y() << " " << logical.width() << "x"
                      << logical.height();
}

// The run of pixels of one colour through a logical one-pixel line, counted
// in device pixels down from a logical row: 1 at scale 1, 2 at scale 2, 1 or
// 2 at 1.5 - never none and never twice the scale. A widget may start at a
// half device pixel, so the run is looked for within the logical pixel's span.
int run(const QImage& shot, double along, int logical, QRgb colour, bool down) {
  const double scale = shot.devicePixelRatio();
  const int fixed = int(along * scale + scale / 2);
  const int limit = down ? shot.height() : shot.width();
  const auto pixel = [&](int v) { return down ? shot.pixel(fixed, v) : shot.pixel(v, fixed); };
  int v = int(std::floor(logical * scale));
  const int spanEnd = std::min(limit, int(std::ceil((logical + 1) * scale)));
  while (v < spanEnd && pixel(v) != colour) ++v;
  if (v == spanEnd) return 0;
  while (v > 0 && pixel(v - 1) == colour) --v;
  int count = 0;
  while (v + count < limit && pixel(v + count) == colour) ++count;
  return count;
}
int runDown(const QImage& shot, int logicalX, int logicalY, QRgb colour) {
  return run(shot, logicalX, logicalY, colour, true);
}
int runRight(const QImage& shot, int logicalX, int logicalY, QRgb colour) {
  return run(shot, logicalY, logicalX, colour, false);
}

void expectOneLogicalPixel(int run, double scale, const char* what) {
  EXPECT_GE(run, int(std::floor(scale))) << what;
  EXPECT_LE(run, int(std::ceil(scale))) << what;
}

class HighDpiLookTest : public MainWindowFixture {};

TEST_F(HighDpiLookTest, MainWindow) {
  for (const char* name : {"Urlaub an der Nordsee 001.jpg", "Urlaub an der Nordsee 002.jpg", "brief.txt",
                           "NotizenAlt.doc"})
    files.write(name);
  startWindow();
  listFolder(files.path());
  form->List().SetChecked(0, true);
  form->List().SetChecked(1, true);
  click(form->UpdateList);
  clickRow(2);
  QApplication::processEvents();
  const QImage shot = grabAtScale(*form);
  save(shot, "main-window");
  const double scale = shot.devicePixelRatio();

  // The red frame around the apply buttons: each side one logical pixel.
  const QRgb red = qRgb(255, 0, 0);
  expectOneLogicalPixel(runDown(shot, 690, 8, red), scale, "top of the red frame");
  expectOneLogicalPixel(runDown(shot, 690, 83, red), scale, "bottom of the red frame");
  expectOneLogicalPixel(runRight(shot, 598, 40, red), scale, "left of the red frame");
  expectOneLogicalPixel(runRight(shot, 781, 40, red), scale, "right of the red frame");
  // An option box's sunken edge, all four sides.
  const QRect box = form->Trennen->geometry();
  const QRgb dark = qRgb(128, 128, 128), light = qRgb(212, 208, 200);
  expectOneLogicalPixel(runDown(shot, box.x() + 6, box.y(), dark), scale, "top of an option box");
  expectOneLogicalPixel(runRight(shot, box.x(), box.y() + 6, dark), scale, "left of an option box");
  expectOneLogicalPixel(runDown(shot, box.x() + 6, box.bottom(), light), scale, "bottom of an option box");
  expectOneLogicalPixel(runRight(shot, box.right(), box.y() + 6, light), scale, "right of an option box");
  // Free background left of the divider, below the rule inputs.
  expectTiledBackground(shot, QRect(12, 176, 280, 60));
}

// The colour at the middle of a logical pixel.
QRgb at(const QImage& shot, int logicalX, int logicalY) {
  const double scale = shot.devicePixelRatio();
  return shot.pixel(int(logicalX * scale + scale / 2), int(logicalY * scale + scale / 2));
}

// A bar of its own on a sizeable window, with one lowered field, so the size
// grip shows whole (on the main window the counter field covers most of it).
TEST_F(HighDpiLookTest, StatusBarFieldFrameAndSizeGrip) {
  QWidget window;
  window.resize(300, 60);
  auto* bar = new TKVStatusBar(&window);
  bar->setAlign(TAlign::alNone);
  bar->setStylePanel(TStyle::bsNone);
  bar->setColor(clBtnFace);
  bar->setPicture(BackgroundTile());
  bar->setGeometry(0, 38, 300, 22);
  auto* field = new TLabel3D(bar);
  field->setAutoSize(false);
  field->setBorderStyle(TLabelBorderStyle::sbsLowered);
  field->setTextStyle(TTextStyle::taShadow);
  field->setTextShadowColor(clSilver);
  field->setFontColor(clNavy);
  field->setTextOffsetHorz(5);
  field->setCaption(QStringLiteral("/home/anna/Bilder"));
  field->setGeometry(0, 2, 200, 18);
  bar->AlignControls();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage shot = grabAtScale(*bar);
  save(shot, "status-bar");
  const double scale = shot.devicePixelRatio();
  const int w = bar->width(), h = bar->height();
  const QRgb shadow = ToQColor(clBtnShadow, bar->palette()).rgb();
  const QRgb highlight = ToQColor(clBtnHighlight, bar->palette()).rgb();

  // The grip's first group of strokes along the bottom row, from the right:
  // two pixels of shadow, one of highlight.
  EXPECT_EQ(at(shot, w - 4, h - 2), shadow);
  EXPECT_EQ(at(shot, w - 3, h - 3), shadow);
  EXPECT_EQ(at(shot, w - 5, h - 2), highlight);
  const int y = int((h - 2) * scale + scale / 2);
  int run = 0;
  for (int x = int((w - 4) * scale); x < shot.width() && shot.pixel(x, y) == shadow; ++x) ++run;
  EXPECT_GE(run, int(std::floor(2 * scale)));
  EXPECT_LE(run, int(std::ceil(2 * scale)));

  // The field's lowered frame: the dark top line one logical pixel high.
  const QRect frame = field->geometry();
  expectOneLogicalPixel(runDown(shot, frame.x() + 50, frame.y(), shadow), scale, "top line of the field's frame");
}

TEST_F(HighDpiLookTest, SeriesDialog) {
  for (const char* name : {"IMG_0042.jpg", "IMG_0043.jpg", "IMG_0044.jpg", "Notiz.txt"}) files.write(name);
  startWindow();
  TRenameDlg dlg;
  std::vector<TSeriesRow> rows;
  for (const char* name : {"IMG_0042.jpg", "IMG_0043.JPG", "IMG_0044.jpg", "Notiz.txt", "Scan01b.tif"})
    rows.push_back({name, {}, nullptr});
  dlg.SetRows(std::move(rows));
  dlg.SetStartNumber(42);
  dlg.SetTemplateText("Urlaub ####");
  dlg.ApplyTemplate();
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const QImage shot = grabAtScale(dlg);
  save(shot, "series-dialog");
  // Right of Vorlage's button, and right of the date option below it.
  expectTiledBackground(shot, QRect(340, 90, 140, 20));
  expectTiledBackground(shot, QRect(400, 110, 80, 25));
  expectTiledBackground(shot, QRect(10, 410, 300, 25));
}

TEST_F(HighDpiLookTest, LongError) {
  std::string source, target;
  for (int i = 0; i < 9; ++i) source += "/Fotosammlung_" + std::to_string(2015 + i);
  target = source + "/Urlaub an der Nordsee 42.jpg";
  source += "/IMG_0042.jpg";
  TFehler dlg;
  dlg.SetSilenced(true);
  dlg.ReportFileError(source + " -> \r\r" + target + "\r\rDie Datei existiert bereits\n");
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const QImage shot = grabAtScale(dlg);
  save(shot, "long-error");
  // The sign is drawn for the scale: its rim is as sharp as at scale 1, no
  // blended pixels between the red disc and the dark red rim.
  const QImage icon = dlg.Image1()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_DOUBLE_EQ(icon.devicePixelRatio(), shot.devicePixelRatio());
  EXPECT_EQ(icon.width(), int(std::ceil(32 * shot.devicePixelRatio() - 0.01)));
  const QList<QRgb> signColours = {qRgba(0, 0, 0, 0), qRgb(128, 128, 128), qRgb(128, 0, 0), qRgb(255, 0, 0),
                                   qRgb(255, 255, 255)};
  int blended = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (!signColours.contains(icon.pixel(x, y))) ++blended;
  EXPECT_EQ(blended, 0);
  expectTiledBackground(shot, QRect(250, 122, 150, 24));
}

// The main window as it starts on this screen (run under a real X server with
// a laptop-sized screen, or offscreen): the picture of the screen's available
// area with the window where it was placed, and the window whole on it.
TEST_F(HighDpiLookTest, StartOnThisScreen) {
  for (const char* name : {"Urlaub an der Nordsee 001.jpg", "brief.txt"}) files.write(name);
  startWindow();
  listFolder(files.path());
  QApplication::processEvents();
  const QScreen& screen = *form->screen();
  const QRect available = screen.availableGeometry();
  const QRect frame = form->frameGeometry();
  const QSize outer(std::max(frame.width(), 885), std::max(frame.height(), 687));
  EXPECT_EQ(frame.topLeft(), PlaceMainWindow(screen.geometry(), available, outer));
  if (outer.width() <= available.width() && outer.height() <= available.height()) {
    EXPECT_TRUE(available.contains(QRect(frame.topLeft(), outer)));
  }

  const double scale = qApp->devicePixelRatio();
  QImage picture(available.size() * scale, QImage::Format_RGB32);
  picture.setDevicePixelRatio(scale);
  picture.fill(QColor(58, 110, 165));  // a desktop
  {
    QPainter painter(&picture);
    const QPoint client = form->geometry().topLeft() - available.topLeft();
    painter.fillRect(QRect(frame.topLeft() - available.topLeft(), frame.size()), QColor(80, 80, 80));
    painter.drawPixmap(client, form->grab());
  }
  const QString what = QStringLiteral("screen-%1x%2").arg(screen.geometry().width()).arg(screen.geometry().height());
  save(picture, what.toLatin1().constData());
}

}  // namespace
}  // namespace velkaro::test
