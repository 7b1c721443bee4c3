// TKVStatusBar: the band its children share, docking across the bar, the
// labels of the main window's bar, frames and lines, the tiled picture and
// when the size grip shows.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "controls/KVStatusBar.h"
#include "controls/Label3D.h"
#include "controls/UiFont.h"

namespace velkaro {
namespace {

// Grabbing paints the bar together with its children, and the conversion gives a fixed pixel
// format whatever the platform used.
QImage render(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Colours are compared as "#rrggbb" strings, so a failure shows readable values.
std::string colourAt(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)).name().toStdString(); }
// System colours are looked up in the widget's own palette, so the expectations follow the running
// style instead of fixed numbers.
std::string colourOf(TColor color, const QWidget& widget) { return ToQColor(color, widget.palette()).name().toStdString(); }

// The bar owns the child. SetAlign comes last because docking orders children by the position they
// have at that moment. The height of 10 is a throwaway value: the bar replaces it with the height
// of its band.
QWidget* addChild(TKVStatusBar& bar, TAlign align, int width, int left = 0) {
  auto* child = new QWidget(&bar);
  child->setGeometry(left, 0, width, 10);
  child->show();  // a child added to a shown bar starts hidden
  SetAlign(*child, align);
  return child;
}

// Later tests build on these defaults without setting them: a border of 2 and a lowered panel, one
// pixel wide, put the children of a 22 pixel bar at y = 3 with a height of 16.
TEST(KVStatusBar, NewBarDefaults) {
  TKVStatusBar bar;
  EXPECT_EQ(bar.height(), 22);
  EXPECT_EQ(bar.Align(), TAlign::alBottom);
  EXPECT_EQ(bar.BorderWidth(), 2);
  EXPECT_EQ(bar.Color(), clBtnFace);
  EXPECT_EQ(bar.StylePanel(), TStyle::bsLowered);
  EXPECT_EQ(bar.StyleTop(), TStyle::bsNone);
  EXPECT_TRUE(bar.DrawEnd());
  EXPECT_TRUE(bar.Picture().isNull());
}

struct BandCase {
  const char* name;
  TStyle top;
  TStyle panel;
  int borderWidth;
  // The top is top line + BorderWidth + panel frame, and the height is what remains after
  // BorderWidth + panel frame are taken off at the bottom too. In these rows a line takes 0 pixels
  // for bsNone, 1 for bsSingle and bsLowered, and 2 for bsFrame and bsInFrame.
  int childTop;
  int childHeight;
};

class KVStatusBarBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(KVStatusBarBand, EveryChildGetsTheSameTopAndHeight) {
  const BandCase& c = GetParam();
  TKVStatusBar bar;
  bar.resize(300, 22);
  QWidget* client = addChild(bar, TAlign::alClient, 10);
  QWidget* right = addChild(bar, TAlign::alRight, 40);
  QWidget* loose = addChild(bar, TAlign::alNone, 30, 100);
  // The styles are set after the children were docked, so the setters themselves have to lay the
  // band out again.
  bar.setStyleTop(c.top);
  bar.setStylePanel(c.panel);
  bar.setBorderWidth(c.borderWidth);
  for (QWidget* child : {client, right, loose}) {
    EXPECT_EQ(child->y(), c.childTop);
    EXPECT_EQ(child->height(), c.childHeight);
  }
  EXPECT_EQ(loose->x(), 100);  // an undocked child keeps its place across
}

// Two rows worked out for the 22 pixel bar: FrameAndFrame gives 2 + 2 + 2 = 6 for the top and 22 -
// 6 - 4 = 12 for the height. LoweredBoth gives 1 + 2 + 1 = 4 and 22 - 4 - 3 = 15.
INSTANTIATE_TEST_SUITE_P(
    Styles, KVStatusBarBand,
    ::testing::Values(BandCase{"MainWindowBar", TStyle::bsNone, TStyle::bsNone, 2, 2, 18},
                      BandCase{"FrameAndFrame", TStyle::bsFrame, TStyle::bsFrame, 2, 6, 12},
                      BandCase{"Defaults", TStyle::bsNone, TStyle::bsLowered, 2, 3, 16},
                      BandCase{"LoweredBoth", TStyle::bsLowered, TStyle::bsLowered, 2, 4, 15},
                      BandCase{"InFrameTopWideBorder", TStyle::bsInFrame, TStyle::bsNone, 3, 5, 14},
                      BandCase{"SingleTopInFramePanels", TStyle::bsSingle, TStyle::bsInFrame, 1, 4, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KVStatusBar, DocksLeftRightAndClientAcrossTheWholeBar) {
  TKVStatusBar bar;
  bar.resize(300, 22);
  bar.show();  // hidden widgets report no size changes
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  QWidget* left = addChild(bar, TAlign::alLeft, 50);
  // The first child docked right takes the outer end and the next one goes to its left. The client
  // gets the rest: 300 - 50 - 60 - 40 = 150.
  QWidget* outer = addChild(bar, TAlign::alRight, 60);
  QWidget* inner = addChild(bar, TAlign::alRight, 40);
  QWidget* client = addChild(bar, TAlign::alClient, 10);

  EXPECT_EQ(left->geometry(), QRect(0, 3, 50, 16));
  EXPECT_EQ(outer->geometry(), QRect(240, 3, 60, 16));
  EXPECT_EQ(inner->geometry(), QRect(200, 3, 40, 16));
  EXPECT_EQ(client->geometry(), QRect(50, 3, 150, 16));

  bar.resize(400, 22);
  EXPECT_EQ(outer->x(), 340);
  EXPECT_EQ(inner->x(), 300);
  EXPECT_EQ(client->width(), 250);

  // A hidden child gives its room back, so the client grows by 40 from 250 to 290. Shown again at
  // a width of 70, it starts at 340 - 70 = 270 and leaves the client 270 - 50 = 220.
  inner->hide();
  EXPECT_EQ(client->width(), 290);
  inner->show();
  inner->resize(70, 10);
  EXPECT_EQ(inner->x(), 270);
  EXPECT_EQ(client->width(), 220);
}

TEST(KVStatusBar, RightDockedChildrenOrderByTheirRightEdges) {
  TKVStatusBar bar;
  bar.resize(300, 22);
  QWidget* first = addChild(bar, TAlign::alNone, 40, 0);
  QWidget* second = addChild(bar, TAlign::alNone, 40, 0);
  SetAlign(*first, TAlign::alRight);
  // The first child now ends at 300, so the second one's right edge at 40 puts it further in: 260
  // - 40 = 220.
  SetAlign(*second, TAlign::alRight);  // right edge 40, left of the first
  EXPECT_EQ(first->x(), 260);
  EXPECT_EQ(second->x(), 220);

  TKVStatusBar tie;
  tie.resize(300, 22);
  QWidget* a = addChild(tie, TAlign::alNone, 40, 10);
  QWidget* b = addChild(tie, TAlign::alNone, 40, 10);
  SetAlign(*a, TAlign::alRight);
  // For a tie a must still stand at x = 10 when b is docked, so that both right edges are at 50.
  // Without this move a would end at 300 and keep the outer place.
  a->move(10, 0);  // back to the tie; the later child goes further out
  SetAlign(*b, TAlign::alRight);
  EXPECT_EQ(b->x(), 260);
  EXPECT_EQ(a->x(), 220);
}

TEST(KVStatusBar, MainWindowFieldsFollowTheirTexts) {
  QWidget window;
  window.resize(600, 100);
  auto* bar = new TKVStatusBar(&window);
  bar->setGeometry(0, 78, 600, 22);
  bar->setStylePanel(TStyle::bsNone);
  // The caption is left empty here; the texts come after the window is shown, so the row has to
  // follow the labels' own size changes.
  auto makeField = [&](TAlign align, bool autoSize) {
    auto* label = new TLabel3D(bar);
    label->setFont(DefaultUiFont());
    label->setBorderStyle(TLabelBorderStyle::sbsLowered);
    label->setTextStyle(TTextStyle::taShadow);
    label->setTextOffsetHorz(5);
    label->setAutoSize(autoSize);
    label->setAlign(align);
    return label;
  };
  TLabel3D* path = makeField(TAlign::alClient, false);
  TLabel3D* marks = makeField(TAlign::alRight, true);  // the outer end, aligned first
  TLabel3D* entries = makeField(TAlign::alRight, true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // Text widths depend on the font, so the row is checked as a chain from the right end: each
  // field touches the next one and the path fills what is left from 0. With no top line and no
  // panel frame the band is y = 2 with a height of 18.
  auto checkRow = [&] {
    EXPECT_EQ(marks->x() + marks->width(), 600);
    EXPECT_EQ(entries->x() + entries->width(), marks->x());
    EXPECT_EQ(path->x(), 0);
    EXPECT_EQ(path->width(), entries->x());
    for (TLabel3D* field : {path, entries, marks}) {
      EXPECT_EQ(field->y(), 2);
      EXPECT_EQ(field->height(), 18);
    }
  };
  marks->setCaption(QStringLiteral("0 Datei(en) markiert."));
  entries->setCaption(QStringLiteral("12 Einträge"));
  checkRow();
  const int entriesWidth = entries->width();
  // The longer text widens a field in the middle of the row: its right edge must hold against
  // marks while path gives up the width.
  entries->setCaption(QStringLiteral("100000 Einträge"));
  EXPECT_GT(entries->width(), entriesWidth);
  checkRow();
  bar->resize(800, 22);
  EXPECT_EQ(marks->x() + marks->width(), 800);
}

struct TopLineCase {
  const char* name;
  TStyle style;
  TColor row0;
  // No value means the row keeps the bar's own yellow. A second line starts one pixel in, which is
  // why the test expects yellow at x = 0 of row 1 for all styles.
  std::optional<TColor> row1;  // from x = 1
};

class KVStatusBarTopLine : public ::testing::TestWithParam<TopLineCase> {};

TEST_P(KVStatusBarTopLine, DrawsItsRows) {
  const TopLineCase& c = GetParam();
  TKVStatusBar bar;
  bar.resize(50, 22);
  bar.setColor(clYellow);
  // Without a panel style there is no closing frame, whose top line would otherwise run through
  // row 2, where the test expects plain yellow.
  bar.setStylePanel(TStyle::bsNone);
  bar.setStyleTop(c.style);
  const QImage image = render(bar);
  EXPECT_EQ(colourAt(image, 0, 0), colourOf(c.row0, bar));
  EXPECT_EQ(colourAt(image, 49, 0), colourOf(c.row0, bar));
  EXPECT_EQ(colourAt(image, 0, 1), colourOf(clYellow, bar));
  EXPECT_EQ(colourAt(image, 1, 1), colourOf(c.row1.value_or(clYellow), bar));
  EXPECT_EQ(colourAt(image, 49, 1), colourOf(c.row1.value_or(clYellow), bar));
  EXPECT_EQ(colourAt(image, 10, 2), colourOf(clYellow, bar));
}

// bsFrame and bsInFrame are the two-line styles with swapped colours. The other drawn styles
// colour row 0 and leave row 1 alone.
INSTANTIATE_TEST_SUITE_P(Styles, KVStatusBarTopLine,
                         ::testing::Values(TopLineCase{"Single", TStyle::bsSingle, cl3DDkShadow, std::nullopt},
                                           TopLineCase{"Lowered", TStyle::bsLowered, clBtnShadow, std::nullopt},
                                           TopLineCase{"Raised", TStyle::bsRaised, clBtnHighlight, std::nullopt},
                                           TopLineCase{"Frame", TStyle::bsFrame, clBtnHighlight, clBtnShadow},
                                           TopLineCase{"InFrame", TStyle::bsInFrame, clBtnShadow, clBtnHighlight},
                                           TopLineCase{"None", TStyle::bsNone, clYellow, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KVStatusBar, PanelFramesAroundChildrenAndTheClosingFrame) {
  TKVStatusBar bar;
  bar.resize(200, 22);
  bar.setColor(clYellow);
  // The frame lies one pixel outside the child: rows 2 and 19 and column 50. Its left side would
  // be at column -1, outside the bar, so it cannot be checked.
  QWidget* child = addChild(bar, TAlign::alLeft, 50);  // at 0, 3, 50 x 16
  child->setAutoFillBackground(true);
  const QImage image = render(bar);
  // Around the child: shadow up and left of it, highlight below and right.
  EXPECT_EQ(colourAt(image, 0, 2), colourOf(clBtnShadow, bar));
  EXPECT_EQ(colourAt(image, 20, 2), colourOf(clBtnShadow, bar));
  EXPECT_EQ(colourAt(image, 20, 19), colourOf(clBtnHighlight, bar));
  EXPECT_EQ(colourAt(image, 50, 10), colourOf(clBtnHighlight, bar));
  EXPECT_EQ(colourAt(image, 50, 2), colourOf(clYellow, bar));  // the top-right pixel stays
  // Closing frame from 2 x BorderWidth + 50 - 1 = 53 to the last column.
  EXPECT_EQ(colourAt(image, 52, 10), colourOf(clYellow, bar));
  EXPECT_EQ(colourAt(image, 53, 10), colourOf(clBtnShadow, bar));
  EXPECT_EQ(colourAt(image, 100, 2), colourOf(clBtnShadow, bar));
  EXPECT_EQ(colourAt(image, 100, 19), colourOf(clBtnHighlight, bar));
  EXPECT_EQ(colourAt(image, 199, 10), colourOf(clBtnHighlight, bar));

  // Switching DrawEnd off must take away the closing frame; both of its side columns, 53 and 199,
  // return to the bar's yellow.
  bar.setDrawEnd(false);
  const QImage open = render(bar);
  EXPECT_EQ(colourAt(open, 53, 10), colourOf(clYellow, bar));
  EXPECT_EQ(colourAt(open, 199, 10), colourOf(clYellow, bar));
}

TEST(KVStatusBar, ClosingFrameWithoutChildrenSpansTheBand) {
  struct Case {
    TStyle panel;
    // The tested column is 0 for the one-line styles and 1 for the two-line ones, where it belongs
    // to the line nearer the middle of the bar.
    int left;  // the closing frame's first column
    TColor leftColour;
  };
  for (const Case& c : {Case{TStyle::bsLowered, 0, clBtnShadow}, Case{TStyle::bsSingle, 0, clBlack},
                        Case{TStyle::bsFrame, 1, clBtnHighlight}, Case{TStyle::bsInFrame, 1, clBtnShadow}}) {
    TKVStatusBar bar;
    bar.resize(100, 22);
    bar.setColor(clYellow);
    bar.setStylePanel(c.panel);
    const QImage image = render(bar);
    EXPECT_EQ(colourAt(image, c.left, 10), colourOf(c.leftColour, bar)) << int(c.panel);
    EXPECT_EQ(colourAt(image, 50, 2), colourOf(c.leftColour, bar)) << int(c.panel);  // top at BorderWidth
    // The two-line styles have a further line one row above BorderWidth in the opposite colour:
    // bsFrame shows highlight in row 2 and shadow in row 1, bsInFrame the reverse.
    if (c.left == 1) {
      EXPECT_EQ(colourAt(image, 50, 1), colourOf(c.panel == TStyle::bsFrame ? clBtnShadow : clBtnHighlight, bar));
    }
  }
}

TEST(KVStatusBar, NoClosingFrameWhenTheLastChildReachesTheEnd) {
  TKVStatusBar bar;
  bar.resize(200, 22);
  bar.setColor(clYellow);
  // The child covers columns 150 to 199, so its own frame starts at 149. As it paints nothing, a
  // closing frame at column 199 would show through instead of yellow.
  addChild(bar, TAlign::alRight, 50);  // paints nothing itself
  const QImage image = render(bar);
  EXPECT_EQ(colourAt(image, 149, 10), colourOf(clBtnShadow, bar));  // the child's own frame
  EXPECT_EQ(colourAt(image, 199, 10), colourOf(clYellow, bar));
}

TEST(KVStatusBar, PictureTilesFromTheTopLeftCorner) {
  // Six different colours in a 3 x 2 tile make each pixel tell its place in the tile. For the
  // point (4, 1) the remainders are x = 1 and y = 1, which is 0x00ffff.
  QImage tile(3, 2, QImage::Format_RGB32);
  const QRgb colours[2][3] = {{0xff0000, 0x00ff00, 0x0000ff}, {0xffff00, 0x00ffff, 0xff00ff}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) tile.setPixel(x, y, colours[y][x] | 0xff000000);
  TKVStatusBar bar;
  bar.resize(10, 22);
  bar.setStylePanel(TStyle::bsNone);
  bar.setPicture(QPixmap::fromImage(tile));
  const QImage image = render(bar);
  for (const QPoint p : {QPoint(0, 0), QPoint(4, 1), QPoint(9, 21), QPoint(6, 13)})
    EXPECT_EQ(image.pixel(p) & 0xffffff, colours[p.y() % 2][p.x() % 3]) << p.x() << "," << p.y();

  // A picture larger than the bar must be cut off, not scaled: the bar's last pixel (9, 21) has to
  // equal the same pixel of the picture. The factor 5 keeps the channels in range, at most 39 x 5
  // = 195.
  QImage large(40, 40, QImage::Format_RGB32);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) large.setPixel(x, y, qRgb(x * 5, y * 5, 0));
  bar.setPicture(QPixmap::fromImage(large));
  const QImage part = render(bar);
  for (const QPoint p : {QPoint(0, 0), QPoint(9, 21)})
    EXPECT_EQ(part.pixel(p), large.pixel(p)) << p.x() << "," << p.y();

  // A null pixmap takes the picture away again, and the bar falls back to its plain colour.
  bar.setPicture(QPixmap());
  EXPECT_EQ(colourAt(render(bar), 5, 5), colourOf(clBtnFace, bar));
}

TEST(KVStatusBar, SizeGripOnlyOnAResizableRestoredWindow) {
  // The grip's first stroke puts button shadow two pixels wide at the bottom.
  auto gripShown = [](TKVStatusBar& bar) {
    const QImage image = render(bar);
    const int w = image.width(), h = image.height();
    // In a 300 x 22 bar these are the pixels 296, 297 and 295 of row 20. Asking for shadow and
    // highlight side by side keeps a plain background from passing as a grip.
    return colourAt(image, w - 4, h - 2) == colourOf(clBtnShadow, bar) &&
           colourAt(image, w - 3, h - 2) == colourOf(clBtnShadow, bar) &&
           colourAt(image, w - 5, h - 2) == colourOf(clBtnHighlight, bar);
  };
  QWidget form;
  form.resize(300, 200);
  auto* bar = new TKVStatusBar(&form);
  bar->setGeometry(0, 178, 300, 22);
  // With a panel style the closing frame would draw its own lines near the corner that gripShown
  // looks at.
  bar->setStylePanel(TStyle::bsNone);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(gripShown(*bar));

  form.showMaximized();
  // The query and the painting are checked separately, since either could miss the change of the
  // window state.
  EXPECT_FALSE(bar->ShowsSizeGrip());
  EXPECT_FALSE(gripShown(*bar));
  form.showNormal();
  EXPECT_TRUE(gripShown(*bar));

  // Equal minimum and maximum sizes mean the user cannot resize the window, so the grip has to go
  // although the window is in its normal state.
  form.setFixedSize(300, 200);
  EXPECT_FALSE(gripShown(*bar));

  QWidget inner(&form);  // a bar inside a panel is no window's grip
  auto* nested = new TKVStatusBar(&inner);
  nested->resize(100, 22);
  EXPECT_FALSE(nested->ShowsSizeGrip());
}

}  // namespace
}  // namespace velkaro
