// TLabel3D painting: a few pixels per rule (frame colours, shadow and relief
// offsets, text insets and vertical layout, background), never whole images
// except to show that two labels draw the same.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "controls/Label3D.h"
#include "controls/UiFont.h"

namespace velkaro {
namespace {

using BS = TLabelBorderStyle;
using TS = TTextStyle;
using PixelTest = std::function<bool(QRgb)>;

// QWidget::grab also paints a widget that was never shown, so these tests need no window on
// screen.
QImage render(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The smallest rectangle holding every pixel the predicate accepts.
std::optional<QRect> boundsOf(const QImage& image, const PixelTest& accept) {
  // The box starts as a null rectangle, and uniting that with a pixel gives just the pixel. Hits
  // at (3, 4) and (7, 9) give topLeft (3, 4) and bottomRight (7, 9): QRect's corners are
  // inclusive, so two boxes can be compared by plain offsets. No hit gives nullopt.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (accept(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  if (box.isNull()) return std::nullopt;
  return box;
}

// The margins between the channels let softened glyph edges count as ink, while gray, white and
// black, with their equal channels, never do.
bool isBlueInk(QRgb p) { return qBlue(p) > qRed(p) + 40 && qBlue(p) > qGreen(p) + 40; }
bool isRedInk(QRgb p) { return qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60; }
bool isDarkInk(QRgb p) { return qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200; }
// Together with isBlackish this leaves a gap from 80 to 170, in which the gray background of the
// relief test has to lie so that it counts as neither copy.
bool isWhitish(QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}) > 170; }
bool isBlackish(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}) < 80; }

// A label with large letters on a plain opaque background.
std::unique_ptr<TLabel3D> makeLabel(const QString& caption, TColor background = clWhite) {
  // The label has no parent, so the caller's pointer owns it. AutoSize stays as the label comes:
  // tests that need a given size call fixSize, and others use the size fitted to the text.
  auto label = std::make_unique<TLabel3D>();
  label->setFont(DefaultUiFont(20));
  label->setColor(background);
  label->setCaption(caption);
  return label;
}

// AutoSize goes off first, so that neither this resize nor a later change of font, border or
// caption is answered by fitting the label to its text again.
void fixSize(TLabel3D& label, QSize size) {
  label.setAutoSize(false);
  label.resize(size);
}

struct FramePixel {
  int x, y;  // negative: counted from the right or bottom edge (-1 is the last)
  TColor color;
};

struct FrameCase {
  const char* name;
  BS style;
  std::vector<FramePixel> pixels;
};

class Label3DFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Label3DFrame, DrawsItsEdgesInTheSystemColours) {
  const FrameCase& c = GetParam();
  // An empty caption keeps text out of the tested pixels, and yellow marks those the frame leaves
  // alone.
  auto label = makeLabel(QString(), clYellow);
  fixSize(*label, {40, 20});
  label->setBorderStyle(c.style);
  const QImage image = render(*label);
  for (const FramePixel& p : c.pixels) {
    // In the label 40 pixels wide, x = -2 becomes 38, the second column from the right.
    const int x = p.x < 0 ? image.width() + p.x : p.x;
    const int y = p.y < 0 ? image.height() + p.y : p.y;
    EXPECT_EQ(QColor(image.pixel(x, y)).name().toStdString(), ToQColor(p.color, label->palette()).name().toStdString())
        << "at " << x << "," << y;
  }
}

// Pixel (1, 1) still yellow proves a frame one pixel wide; the two-line styles have a colour there
// and yellow at (2, 2). For the lowered style the top-right and bottom-left corners belong to the
// highlight lines, which are listed because drawing the lines in another order would change them.
INSTANTIATE_TEST_SUITE_P(
    Styles, Label3DFrame,
    ::testing::Values(
        FrameCase{"None", BS::sbsNone, {{0, 0, clYellow}, {-1, -1, clYellow}}},
        FrameCase{"Single", BS::sbsSingle, {{0, 0, clWindowFrame}, {-1, -1, clWindowFrame}, {1, 1, clYellow}}},
        FrameCase{"Flat", BS::sbsFlat, {{0, 5, clBtnShadow}, {-1, 5, clBtnShadow}, {1, 1, clYellow}}},
        FrameCase{"Lowered",
                  BS::sbsLowered,
                  {{0, 0, clBtnShadow}, {5, 0, clBtnShadow}, {0, 5, clBtnShadow}, {-1, 0, clBtnHighlight},
                   {0, -1, clBtnHighlight}, {-1, -1, clBtnHighlight}, {1, 1, clYellow}}},
        FrameCase{"Raised", BS::sbsRaised, {{0, 0, clBtnHighlight}, {-1, -1, clBtnShadow}, {1, 1, clYellow}}},
        FrameCase{"Frame",
                  BS::sbsFrame,
                  {{0, 0, clBtnHighlight}, {1, 1, clBtnShadow}, {-2, -2, clBtnHighlight}, {-1, -1, clBtnShadow},
                   {2, 2, clYellow}}},
        FrameCase{"InFrame",
                  BS::sbsInFrame,
                  {{0, 0, clBtnShadow}, {1, 1, clBtnHighlight}, {-2, -2, clBtnShadow}, {-1, -1, clBtnHighlight},
                   {2, 2, clYellow}}},
        FrameCase{"Border",
                  BS::sbsBorder,
                  {{0, 0, clBtnShadow}, {1, 1, cl3DDkShadow}, {-2, -2, cl3DLight}, {-1, -1, clBtnHighlight},
                   {2, 2, clYellow}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Label3DPaint, ShadowCopiesSitAtTheirDepth) {
  struct Case {
    bool fill;
    int width;
    // Without fill there is one copy, at the full width, so both offsets are equal. With fill,
    // copies run from 1 up to the width: for width 3 the red area starts 1 pixel after the face
    // and ends 3 pixels after it.
    int firstOffset;  // of the nearest copy; the farthest is at width
  };
  // The same letter without a shadow gives the reference position, so no glyph measurements have
  // to be written into the test.
  auto face = makeLabel(QStringLiteral("I"));
  face->setFontColor(clBlack);
  const auto faceBox = boundsOf(render(*face), isDarkInk);
  ASSERT_TRUE(faceBox);

  for (const Case& c : {Case{false, 3, 3}, Case{true, 3, 1}, Case{true, 1, 1}, Case{false, 15, 15}}) {
    auto label = makeLabel(QStringLiteral("I"));
    label->setFontColor(clBlack);
    label->setTextStyle(TS::taShadow);
    label->setTextShadowColor(clRed);
    label->setTextShadowFill(c.fill);
    label->setTextShadowWidth(c.width);
    // The bounds need a single visible red pixel in each outermost row and column, so the face may
    // hide parts of the copies without spoiling the result.
    const auto shadow = boundsOf(render(*label), isRedInk);
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->topLeft(), faceBox->topLeft() + QPoint(c.firstOffset, c.firstOffset)) << c.fill << c.width;
    EXPECT_EQ(shadow->bottomRight(), faceBox->bottomRight() + QPoint(c.width, c.width)) << c.fill << c.width;
  }
}

TEST(Label3DPaint, ReliefPutsWhiteAndBlackOnOppositeSides) {
  struct Case {
    TS style;
    PixelTest upperLeft;   // the copy one pixel up and left
    PixelTest lowerRight;  // the copy one pixel down and right
  };
  // White and black copies both stand out on gray, and the blue face counts as neither, so each
  // predicate sees one copy alone.
  auto face = makeLabel(QStringLiteral("I"), clGray);
  face->setFontColor(clBlue);
  const auto faceBox = boundsOf(render(*face), isBlueInk);
  ASSERT_TRUE(faceBox);

  // The two styles are mirror images: taOuter has white at the upper left and black at the lower
  // right, taInner the reverse, each one pixel off the face.
  for (const Case& c : {Case{TS::taOuter, isWhitish, isBlackish}, Case{TS::taInner, isBlackish, isWhitish}}) {
    auto label = makeLabel(QStringLiteral("I"), clGray);
    label->setFontColor(clBlue);
    label->setTextStyle(c.style);
    const QImage image = render(*label);
    const auto up = boundsOf(image, c.upperLeft);
    const auto down = boundsOf(image, c.lowerRight);
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->topLeft(), faceBox->topLeft() - QPoint(1, 1));
    EXPECT_EQ(down->bottomRight(), faceBox->bottomRight() + QPoint(1, 1));
  }
}

TEST(Label3DPaint, DisabledTextIsEmbossedWhateverTheStyle) {
  auto render3D = [](TS style, bool enabled) {
    auto label = makeLabel(QStringLiteral("Ab"));
    fixSize(*label, {60, 30});
    label->setTextStyle(style);
    // A width of 4 would clearly move the shadow if a disabled label still drew its style, so
    // equal images show that the style is ignored.
    label->setTextShadowWidth(4);
    label->setEnabled(enabled);
    return render(*label);
  };
  const QImage plain = render3D(TS::taNone, false);
  EXPECT_EQ(render3D(TS::taShadow, false), plain);
  EXPECT_EQ(render3D(TS::taOuter, false), plain);
  // The enabled label must differ; otherwise the comparisons above would also hold for labels that
  // draw nothing special when disabled.
  EXPECT_NE(render3D(TS::taNone, true), plain);
  // The embossed pair: button highlight one pixel right and down, button
  // shadow in place (a palette with loud colours tells the two apart).
  auto label = makeLabel(QStringLiteral("I"));
  QPalette loud = label->palette();
  // The label takes button highlight and button shadow from the palette roles Light and Dark, so
  // red ink stands for the highlight copy and blue ink for the shadow copy.
  loud.setColor(QPalette::Light, Qt::red);
  loud.setColor(QPalette::Dark, Qt::blue);
  label->setPalette(loud);
  label->setEnabled(false);
  const QImage image = render(*label);
  const auto highlight = boundsOf(image, isRedInk);
  const auto shadow = boundsOf(image, isBlueInk);
  ASSERT_TRUE(highlight && shadow);
  EXPECT_EQ(highlight->bottomRight(), shadow->bottomRight() + QPoint(1, 1));
  EXPECT_EQ(highlight->top(), shadow->top() + 1);
}

TEST(Label3DPaint, BorderInsetsTheTextAtLeftAndTop) {
  struct Case {
    BS style;
    int inset;
  };
  auto inkOf = [](BS style) {
    auto label = makeLabel(QStringLiteral("I"));
    // A fixed size keeps the label from growing with its border, so a shift of the ink comes from
    // the inset alone.
    fixSize(*label, {50, 40});
    label->setFontColor(clBlue);
    label->setBorderStyle(style);
    return boundsOf(render(*label), isBlueInk);
  };
  const auto bare = inkOf(BS::sbsNone);
  ASSERT_TRUE(bare);
  // sbsBorder draws two lines on each side, as the frame table shows, yet moves the text by just 1
  // like the one-line styles. sbsFrame and sbsInFrame move it by their full 2.
  for (const Case& c : {Case{BS::sbsSingle, 1}, Case{BS::sbsLowered, 1}, Case{BS::sbsBorder, 1},
                        Case{BS::sbsFrame, 2}, Case{BS::sbsInFrame, 2}}) {
    const auto framed = inkOf(c.style);
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->topLeft(), bare->topLeft() + QPoint(c.inset, c.inset)) << int(c.style);
  }
}

TEST(Label3DPaint, LayoutMovesTheTextDownIntoTheFreeHeight) {
  struct Case {
    TTextLayout layout;
    int shift;
  };
  auto probe = makeLabel(QStringLiteral("Ab"));
  const int fitted = probe->height();  // text height + 2; the text rectangle starts at 2
  auto inkTop = [&](TTextLayout layout, const QString& caption = QStringLiteral("Ab")) {
    auto label = makeLabel(caption);
    fixSize(*label, {80, fitted + 7});  // 7 pixels of free height
    label->setLayout(layout);
    const auto ink = boundsOf(render(*label), isDarkInk);
    // No ink gives -1. The assertion on the top layout catches that, so later comparisons start
    // from a real row.
    return ink ? ink->top() : -1;
  };
  const int top = inkTop(TTextLayout::tlTop);
  ASSERT_GE(top, 0);
  // An odd free height shows the rounding: centring 7 pixels gives 7 / 2 = 3, not 4, and the
  // bottom layout uses all 7.
  for (const Case& c : {Case{TTextLayout::tlCenter, 3}, Case{TTextLayout::tlBottom, 7}}) {
    EXPECT_EQ(inkTop(c.layout), top + c.shift) << int(c.layout);
    // Line breaks at the end take no room.
    EXPECT_EQ(inkTop(c.layout, QStringLiteral("Ab\r\n\r\n")), top + c.shift) << int(c.layout);
  }
}

TEST(Label3DPaint, AlignmentPlacesTheTextHorizontally) {
  auto inkOf = [](TAlignment alignment) {
    auto label = makeLabel(QStringLiteral("I"));
    fixSize(*label, {101, 30});
    label->setAlignment(alignment);
    return boundsOf(render(*label), isDarkInk);
  };
  const auto left = inkOf(TAlignment::taLeftJustify);
  const auto centre = inkOf(TAlignment::taCenter);
  const auto right = inkOf(TAlignment::taRightJustify);
  ASSERT_TRUE(left && centre && right);
  EXPECT_LT(left->left(), 6);
  // The middle of 1 to 101 is 51. The tolerance of 2 allows for the empty margins that a glyph
  // carries on its sides.
  EXPECT_NEAR(centre->center().x(), 51, 2);  // the text rectangle runs from 1 to 101
  EXPECT_GT(right->right(), 94);
}

TEST(Label3DPaint, LinesReplaceTheCaptionAndLineBreaksAloneDrawNothing) {
  auto draw = [](const QString& caption, const QStringList& lines) {
    auto label = makeLabel(caption);
    fixSize(*label, {90, 60});
    if (!lines.isEmpty()) label->setText(lines);
    return render(*label);
  };
  const QImage blank = draw(QString(), {});
  // This image has the caption "x". The same lines under another caption must give the same
  // picture, so nothing of the caption may be drawn.
  const QImage lines = draw(QStringLiteral("x"), {QStringLiteral("a"), QStringLiteral("b")});
  EXPECT_EQ(draw(QStringLiteral("Überschrift"), {QStringLiteral("a"), QStringLiteral("b")}), lines);
  EXPECT_NE(lines, blank);
  EXPECT_EQ(draw(QStringLiteral("\r\n\r\n"), {}), blank);
  // Two empty lines still count as lines: they displace the caption and then draw nothing
  // themselves.
  EXPECT_EQ(draw(QStringLiteral("Titel"), {QString(), QString()}), blank);

  auto label = makeLabel(QStringLiteral("Titel"));
  fixSize(*label, {90, 60});
  label->setText({QStringLiteral("a")});
  // The list is cleared through the label's own accessor, without calling setText. The label has
  // to notice that it is empty and go back to its caption.
  label->Text().Clear();
  EXPECT_EQ(render(*label), draw(QStringLiteral("Titel"), {}));
}

// A parent that paints itself red but reports green as its background.
class RedParent : public QWidget {
 public:
  // The palette says green while paintEvent fills red, so the two possible sources of a label's
  // background can be told apart.
  RedParent() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::green);
    setPalette(pal);
    resize(60, 30);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

TEST(Label3DPaint, BackgroundIsTheParentsSurfaceOrTheLabelsColour) {
  struct Case {
    bool transparent;
    std::optional<TColor> color;
    QColor expected;
  };
  // A transparent label shows the red the parent painted, even with a colour of its own. An opaque
  // one without a colour takes the green of the parent's palette, and with one it uses its own
  // yellow.
  for (const Case& c : {Case{true, std::nullopt, Qt::red}, Case{true, clYellow, Qt::red},
                        Case{false, std::nullopt, Qt::green}, Case{false, clYellow, Qt::yellow}}) {
    RedParent parent;
    auto* label = new TLabel3D(&parent);
    fixSize(*label, {40, 20});
    if (c.color) label->setColor(*c.color);
    label->setTransparent(c.transparent);
    // The parent is rendered, not the label, because a transparent label shows the parent's pixels
    // only when both are painted together. The point (20, 15) lies inside the 40 x 20 label, which
    // has no caption to cover it.
    EXPECT_EQ(QColor(render(parent).pixel(20, 15)), c.expected) << c.transparent;
  }
}

}  // namespace
}  // namespace velkaro
