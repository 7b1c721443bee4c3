// TLabel3D: fitting, line handling, the properties' side effects, focus
// through the accelerator and clicks.
#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "controls/Label3D.h"
#include "controls/UiFont.h"

namespace velkaro {
namespace {

using BS = TLabelBorderStyle;
using TS = TTextStyle;

// The width and height the label's own measuring gives a text in its font.
QSize measured(const QFont& font, const QString& text, bool showAccel = true) {
  // The rectangle is zero by zero and no word-wrap flag is given, so the text breaks just at its
  // own line feeds and the result grows to whatever extent it needs.
  const QFontMetrics metrics(font);
  // With the mnemonic flag an ampersand that marks a letter takes no width; without it the
  // ampersand is measured like other characters. The flag has to match the label's ShowAccelChar,
  // or the expected width is off by one glyph.
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs |
                    (showAccel ? Qt::TextShowMnemonic : 0);
  return metrics.boundingRect(QRect(0, 0, 0, 0), flags, text).size();
}

// One fitting case. The settings go into the label, while measuredText and the two extras describe
// the expected result by hand, so the test does not repeat the label's own arithmetic.
struct FitCase {
  const char* name;
  QString caption;
  BS border;
  TS style;
  // Counts towards the size with taShadow: a width held to 15 gives 2 + 15 = 17, while under
  // taNone the width of 1 leaves the extra at 2.
  int shadowWidth;
  // Enters the width twice, once for each side: an offset of 2 adds 4 pixels. offsetVert does the
  // same to the height.
  int offsetHorz;
  int offsetVert;
  bool showAccel;
  QString measuredText;  // what the label should have measured
  // Pixels beyond the measured text, as the sum of a base of 2, the border, the text effect and
  // twice the offset. BorderDeepShadowVerticalOffset gives 2 + 4 + 3 = 9 across and, with the
  // offset of 4, 9 + 8 = 17 down.
  int extraWidth;
  int extraHeight;
};

class Label3DFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Label3DFit, SizesItselfToTheTextPlusFrameShadowAndOffsets) {
  const FitCase& c = GetParam();
  TLabel3D label;
  label.setFont(DefaultUiFont());
  label.setShowAccelChar(c.showAccel);
  label.setBorderStyle(c.border);
  label.setTextStyle(c.style);
  label.setTextShadowWidth(c.shadowWidth);
  label.setTextOffsetHorz(c.offsetHorz);
  label.setTextOffsetVert(c.offsetVert);
  label.setCaption(c.caption);
  label.FitToText();  // the empty caption never changes, so fit once by hand

  // Measures with the font the label really holds, so the expectation stays right whatever fonts
  // the machine running the test has.
  const QSize text = measured(label.font(), c.measuredText, c.showAccel);
  EXPECT_EQ(label.width(), text.width() + c.extraWidth);
  EXPECT_EQ(label.height(), text.height() + c.extraHeight);
}

// The remaining parts can be read from the table: sbsLowered and sbsBorder add 4, sbsFrame and
// sbsInFrame add 5, and the reliefs taOuter and taInner add 2. InFrameWithRelief is therefore 2 +
// 5 + 2 = 9 both ways, and an offset of 90, held to 50, gives 2 + 100 = 102.
INSTANTIATE_TEST_SUITE_P(
    Cases, Label3DFit,
    ::testing::Values(
        FitCase{"EmptyMeasuresABlank", "", BS::sbsNone, TS::taNone, 1, 0, 0, true, " ", 2, 2},
        FitCase{"LoweredShadowOffsetFive", "", BS::sbsLowered, TS::taShadow, 1, 5, 0, true, " ", 17, 7},
        FitCase{"FrameAddsOneMore", "Ab", BS::sbsFrame, TS::taNone, 1, 0, 0, true, "Ab", 7, 7},
        FitCase{"InFrameWithRelief", "Ab", BS::sbsInFrame, TS::taOuter, 1, 0, 0, true, "Ab", 9, 9},
        FitCase{"BorderDeepShadowVerticalOffset", "Ab", BS::sbsBorder, TS::taShadow, 3, 0, 4, true, "Ab", 9, 17},
        FitCase{"SunkenReliefHorizontalOffset", "Ab", BS::sbsNone, TS::taInner, 1, 2, 0, true, "Ab", 8, 4},
        FitCase{"AmpersandAloneGetsABlank", "&", BS::sbsNone, TS::taNone, 1, 0, 0, true, "& ", 2, 2},
        FitCase{"AmpersandDrawnWithoutAccelerators", "&", BS::sbsNone, TS::taNone, 1, 0, 0, false, "&", 2, 2},
        FitCase{"AcceleratorMarkNotMeasured", "&Datei", BS::sbsNone, TS::taNone, 1, 0, 0, true, "Datei", 2, 2},
        FitCase{"TrailingLineBreaksDropped", "Ab\r\n\r\n", BS::sbsNone, TS::taNone, 1, 0, 0, true, "Ab", 2, 2},
        FitCase{"InnerLineBreaksKept", "Ab\r\ncd\r", BS::sbsNone, TS::taNone, 1, 0, 0, true, "Ab\ncd", 2, 2},
        FitCase{"ShadowWidthClampedToFifteen", "Ab", BS::sbsNone, TS::taShadow, 40, 0, 0, true, "Ab", 17, 17},
        FitCase{"OffsetClampedToFifty", "Ab", BS::sbsNone, TS::taNone, 1, 90, 0, true, "Ab", 102, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// AutoSize is on from the start, yet the size is still 65 by 17: construction alone must not fit
// the label to its empty caption.
TEST(Label3D, NewLabelHasItsDesignSizeAndDefaults) {
  TLabel3D label;
  EXPECT_EQ(label.size(), QSize(65, 17));
  EXPECT_TRUE(label.AutoSize());
  EXPECT_TRUE(label.ShowAccelChar());
  EXPECT_FALSE(label.Transparent());
  EXPECT_TRUE(label.ParentColor());
  EXPECT_EQ(label.TextShadowColor(), clGray);
  EXPECT_TRUE(label.TextShadowFill());
  EXPECT_EQ(label.TextShadowWidth(), 1);
  EXPECT_TRUE(label.TextAntialiased());
  EXPECT_EQ(label.TextStyle(), TS::taNone);
  EXPECT_EQ(label.BorderStyle(), BS::sbsNone);
  EXPECT_EQ(label.Layout(), TTextLayout::tlTop);
  EXPECT_EQ(label.Alignment(), TAlignment::taLeftJustify);
  EXPECT_EQ(label.Align(), TAlign::alNone);
}

// A centred or right-aligned label could be expected to grow around its middle or to the left.
// Here fitting changes the size and leaves the position alone.
TEST(Label3D, FitKeepsTheLeftEdgeForEveryAlignment) {
  for (TAlignment alignment : {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify}) {
    QWidget parent;
    TLabel3D label(&parent);
    label.move(40, 7);
    label.setAlignment(alignment);
    label.setCaption(QStringLiteral("ein längerer Text"));
    EXPECT_EQ(label.pos(), QPoint(40, 7));
    // Shows that the label really grew; without this the position check would also pass if no fit
    // had taken place.
    EXPECT_GT(label.width(), 65);
  }
}

// The caption is set once and stays as it is, so the second size can come from nothing but the
// font change, which has to trigger a fit by itself.
TEST(Label3D, FitFollowsTheFont) {
  TLabel3D label;
  label.setFont(DefaultUiFont(kUiFontPixels));
  label.setCaption(QStringLiteral("Vorlage"));
  const QSize small = label.size();
  label.setFont(DefaultUiFont(kLargeUiFontPixels));
  EXPECT_GT(label.width(), small.width());
  EXPECT_GT(label.height(), small.height());
}

TEST(Label3D, WithoutAutoSizeNothingFits) {
  TLabel3D label;
  // Has to come before the caption and the border, since both would fit the label while AutoSize
  // is on.
  label.setAutoSize(false);
  label.setCaption(QStringLiteral("ein ziemlich langer Text"));
  label.setBorderStyle(BS::sbsFrame);
  EXPECT_EQ(label.size(), QSize(65, 17));
}

TEST(Label3D, EditingLinesRepaintsButOnlyAssigningFits) {
  TLabel3D label;
  label.setFont(DefaultUiFont());
  label.setText({QStringLiteral("kurz")});
  const QSize fitted = label.size();

  label.Text().Add(QStringLiteral("eine viel längere zweite Zeile"));
  label.Text().Insert(0, QStringLiteral("noch eine Zeile davor"));
  label.Text().Put(0, QStringLiteral("ersetzt"));
  EXPECT_EQ(label.size(), fitted);
  EXPECT_EQ(label.Text().Count(), 3);
  EXPECT_EQ(label.Text()[0], QStringLiteral("ersetzt"));

  // Assigns the very lines the label already holds. The fit must happen even though the content is
  // the same, because the earlier edits left the size behind.
  label.setText(label.Text().Lines());
  // Lines are measured as one text joined by line feeds, and a label without frame, shadow or
  // offset adds 2 pixels each way.
  const QSize three = measured(label.font(), QStringLiteral("ersetzt\nkurz\neine viel längere zweite Zeile"));
  EXPECT_EQ(label.size(), three + QSize(2, 2));
}

// The caption is kept while lines are shown. Once the list is empty the label fits to the caption
// again, so the size must return to exactly what it was before.
TEST(Label3D, LinesWinOverTheCaptionUntilCleared) {
  TLabel3D label;
  label.setFont(DefaultUiFont());
  label.setCaption(QStringLiteral("Überschrift"));
  const QSize captionSize = label.size();
  label.setText({QStringLiteral("a"), QStringLiteral("b")});
  EXPECT_EQ(label.size(), measured(label.font(), QStringLiteral("a\nb")) + QSize(2, 2));
  label.setText({});
  EXPECT_EQ(label.size(), captionSize);
}

// The rule works one way: switching AutoSize off clears TextScale, while switching it on leaves
// TextScale set. Code that sets both therefore has to set TextScale after AutoSize has been
// switched off.
TEST(Label3D, SwitchingAutoSizeOffEndsTextScaleButNotTheOtherWay) {
  TLabel3D label;
  label.setTextScale(true);
  label.setAutoSize(false);
  EXPECT_FALSE(label.TextScale());

  label.setTextScale(true);
  label.setAutoSize(true);
  EXPECT_TRUE(label.TextScale());
}

// Scaling changes the pixel size of the drawing font. Both ways of ending it, directly or through
// AutoSize, must bring back the size that was set and not the last scaled one.
TEST(Label3D, EndingTextScaleRestoresTheFontSize) {
  for (const bool viaAutoSize : {false, true}) {
    TLabel3D label;
    label.setFont(DefaultUiFont());
    label.setAutoSize(false);
    label.resize(200, 60);
    label.setCaption(QStringLiteral("Groß"));
    label.setTextScale(true);
    // Painting is what works out the scaled size, and grab paints without the label being on
    // screen. The check after it makes sure there is a changed size to restore.
    label.grab();
    ASSERT_NE(label.DrawingFont().pixelSize(), kUiFontPixels);
    if (viaAutoSize) {
      // AutoSize is already off, and it is the switch from on to off that ends TextScale, so it
      // has to go on first.
      label.setAutoSize(true);
      label.setAutoSize(false);
    } else {
      label.setTextScale(false);
    }
    EXPECT_EQ(label.DrawingFont().pixelSize(), kUiFontPixels) << "via AutoSize: " << viaAutoSize;
  }
}

// Checks the result from both sides: the chosen size touches an edge and the next smaller one does
// not, which makes it the first that does. A size of 1 is the lower limit and needs no smaller
// neighbour.
TEST(Label3D, TextScaleStopsAtTheFirstSizeThatReachesAnEdge) {
  struct Case {
    QSize size;
    QString caption;
  };
  for (const Case& c : {Case{{200, 60}, QStringLiteral("Wg")}, Case{{300, 30}, QStringLiteral("breit")},
                        Case{{2, 40}, QStringLiteral("Wg")}}) {
    TLabel3D label;
    label.setFont(DefaultUiFont());
    label.setAutoSize(false);
    label.resize(c.size);
    label.setCaption(c.caption);
    label.setTextScale(true);
    label.grab();

    // The text rectangle of a frameless label without offsets.
    const QRect text(1, 2, c.size.width() - 1, c.size.height() - 2);
    // QRect's right() and bottom() name the last pixel inside, hence the + 1. For 200 by 60 the
    // rectangle ends at 200 and 60, so a size reaches an edge once 1 + width >= 200 or 2 + height
    // >= 60.
    auto reaches = [&](int pixelSize) {
      QFont font = label.font();
      font.setPixelSize(pixelSize);
      const QSize extent = measured(font, c.caption);
      return 1 + extent.width() >= text.right() + 1 || 2 + extent.height() >= text.bottom() + 1;
    };
    const int size = label.DrawingFont().pixelSize();
    EXPECT_TRUE(size == 1 || reaches(size)) << size;
    if (size > 1) {
      EXPECT_FALSE(reaches(size - 1)) << size;
    }
    // The label 2 pixels wide has room for one pixel of text, so the search must stop at the
    // smallest size.
    if (c.size.width() < 10) {
      EXPECT_EQ(size, 1);
    }
  }
}

// Two empty strings give a text with a line break and no glyphs, whose width cannot grow towards
// the edge. The search still has to end, and it ends at size 1.
TEST(Label3D, TextOfLineBreaksOnlyScalesWithoutHanging) {
  TLabel3D label;
  label.setAutoSize(false);
  label.resize(120, 40);
  label.setText({QString(), QString()});
  label.setTextScale(true);
  label.grab();
  EXPECT_EQ(label.DrawingFont().pixelSize(), 1);
}

struct AccelCase {
  const char* name;
  QString caption;
  bool showAccel;
  bool enabled;
  Qt::Key key;
  // Whether the focus is expected on the target after the key; false means that it must not arrive
  // there.
  bool focusMoves;
};

class Label3DAccelerator : public ::testing::TestWithParam<AccelCase> {};

TEST_P(Label3DAccelerator, AltLetterFocusesTheFocusControl) {
  const AccelCase& c = GetParam();
  QWidget window;
  auto* other = new QLineEdit(&window);
  auto* target = new QLineEdit(&window);
  target->move(0, 30);
  auto* label = new TLabel3D(&window);
  label->move(0, 60);
  label->setCaption(c.caption);
  // Set after the caption, so switching accelerators off has to withdraw one that the caption has
  // already introduced.
  label->setShowAccelChar(c.showAccel);
  label->setFocusControl(target);
  label->setEnabled(c.enabled);
  window.show();
  window.activateWindow();
  // A widget reports hasFocus just while its window is active, so the focus checks mean nothing
  // before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  ASSERT_TRUE(other->hasFocus());

  // The key goes to the other edit, not to the label: the accelerator has to work from wherever
  // the focus is in the window.
  QTest::keyClick(other, c.key, Qt::AltModifier);
  EXPECT_EQ(target->hasFocus(), c.focusMoves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Label3DAccelerator,
    ::testing::Values(AccelCase{"MarkedLetter", "&Vorlage", true, true, Qt::Key_V, true},
                      AccelCase{"LowerCaseMark", "An&fangen bei", true, true, Qt::Key_F, true},
                      AccelCase{"OtherLetter", "&Vorlage", true, true, Qt::Key_O, false},
                      AccelCase{"AcceleratorsOff", "&Vorlage", false, true, Qt::Key_V, false},
                      AccelCase{"DisabledLabel", "&Vorlage", true, false, Qt::Key_V, false},
                      AccelCase{"DoubledAmpersandIsLiteral", "A&&B", true, true, Qt::Key_B, false},
                      AccelCase{"AfterLiteralAmpersand", "A&&B &C", true, true, Qt::Key_C, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A doubled ampersand is a literal one, so in "&&&x" the first two form a pair and the third marks
// the x. The result is in upper case, also for ü, and a null character stands for no accelerator,
// as with an ampersand at the end.
TEST(Label3D, AcceleratorIsTheCharacterAfterASingleAmpersand) {
  struct Case {
    QString caption;
    QChar accel;
  };
  for (const Case& c : {Case{"&Datei", 'D'}, Case{"Da&tei", 'T'}, Case{"&&Datei", QChar()},
                        Case{"Datei&", QChar()}, Case{"&&&x", 'X'}, Case{QString::fromUtf8("&übel"), QChar(0xDC)},
                        Case{"", QChar()}})
    EXPECT_EQ(TCustomLabel3D::AcceleratorOf(c.caption), c.accel) << c.caption.toStdString();
}

TEST(Label3D, DestroyedFocusControlIsReleased) {
  QWidget window;
  auto* other = new QLineEdit(&window);
  auto* target = new QLineEdit(&window);
  auto* label = new TLabel3D(&window);
  label->setCaption(QStringLiteral("&Name"));
  label->setFocusControl(target);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();

  // The label still refers to the target here. It must drop the pointer by itself, so that the
  // accelerator, a new caption and painting afterwards do not reach a destroyed widget.
  delete target;
  EXPECT_EQ(label->FocusControl(), nullptr);
  QTest::keyClick(other, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(other->hasFocus());
  label->setCaption(QStringLiteral("&Neu"));
  EXPECT_FALSE(label->grab().isNull());
}

TEST(Label3D, ClickNeedsPressAndReleaseInside) {
  QWidget window;
  auto* label = new TLabel3D(&window);
  // Keeps the geometry below in force, so that (50, 10) is certain to lie inside the label and
  // (150, 10) outside its width of 100.
  label->setAutoSize(false);
  label->setGeometry(10, 10, 100, 21);
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QSignalSpy clicks(label, &TCustomLabel3D::OnClick);
  QSignalSpy doubles(label, &TCustomLabel3D::OnDblClick);

  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(50, 10));
  ASSERT_EQ(clicks.count(), 1);
  // The signal's first argument is the label itself, which lets one handler serve several labels.
  EXPECT_EQ(clicks.at(0).at(0).value<QObject*>(), label);

  QTest::mousePress(label, Qt::LeftButton, {}, QPoint(50, 10));
  QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(150, 10));  // dragged off
  QTest::mouseClick(label, Qt::RightButton, {}, QPoint(50, 10));
  EXPECT_EQ(clicks.count(), 1);

  // A double click is reported through OnDblClick and adds nothing to the count of clicks.
  QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(50, 10));
  EXPECT_EQ(doubles.count(), 1);
  EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
}  // namespace velkaro
