// Gallery page: the 3D label in every frame and text style, its layouts and
// alignments, disabled, transparent over a picture and opaque, wrapped lines,
// scaled text and the status-bar field look.
#include <QPainter>
#include <QWidget>

#include "Gallery.h"
#include "controls/Label3D.h"
#include "controls/UiFont.h"

namespace {

using namespace velkaro;

// A surface with the pale background picture, as the windows have.
class PicturePage : public QWidget {
 public:
  explicit PicturePage(QWidget* parent) : QWidget(parent), tile_(gallery::PaleTile()) {}

 protected:
  // The tile is drawn from the page's top left corner over the whole area, so the transparent
  // labels have a picture behind them to show.
  void paintEvent(QPaintEvent*) override { QPainter(this).drawTiledPixmap(rect(), tile_); }

 private:
  QPixmap tile_;
};

TLabel3D* label(QWidget* page, const QRect& geometry, const QString& caption) {
  auto* l = new TLabel3D(page);
  l->setFont(DefaultUiFont());
  // Automatic sizing goes off before the geometry and caption are set, as most samples need a
  // fixed box to show layouts and alignments in. Samples that should fit their text switch it on
  // again.
  l->setAutoSize(false);
  l->setTransparent(true);
  l->setGeometry(geometry);
  l->setCaption(caption);
  return l;
}

void borders(QWidget* page, int x, int y) {
  const std::pair<TLabelBorderStyle, const char*> styles[] = {
      {TLabelBorderStyle::sbsNone, "sbsNone"},       {TLabelBorderStyle::sbsSingle, "sbsSingle"},
      {TLabelBorderStyle::sbsFlat, "sbsFlat"},       {TLabelBorderStyle::sbsLowered, "sbsLowered"},
      {TLabelBorderStyle::sbsRaised, "sbsRaised"},   {TLabelBorderStyle::sbsFrame, "sbsFrame"},
      {TLabelBorderStyle::sbsInFrame, "sbsInFrame"}, {TLabelBorderStyle::sbsBorder, "sbsBorder"}};
  int row = 0;
  for (const auto& [style, name] : styles) {
    // Rows are 26 pixels apart and the labels 21 high, leaving 5 between frames. The eighth style
    // starts at y + 182.
    TLabel3D* l = label(page, {x, y + row++ * 26, 110, 21}, QString::fromLatin1(name));
    l->setBorderStyle(style);
    l->setTextOffsetHorz(4);
    l->setLayout(TTextLayout::tlCenter);
  }
}

void textStyles(QWidget* page, int x, int y) {
  struct Sample {
    const char* caption;
    TTextStyle style;
    bool fill;
    int width;
    bool enabled;
  };
  const Sample samples[] = {{"taNone", TTextStyle::taNone, true, 1, true},
                            {"taShadow 1", TTextStyle::taShadow, true, 1, true},
                            {"taShadow 3 gefüllt", TTextStyle::taShadow, true, 3, true},
                            {"taShadow 3 einfach", TTextStyle::taShadow, false, 3, true},
                            {"taOuter (erhaben)", TTextStyle::taOuter, true, 1, true},
                            {"taInner (vertieft)", TTextStyle::taInner, true, 1, true},
                            {"deaktiviert", TTextStyle::taShadow, true, 2, false}};
  int row = 0;
  for (const Sample& s : samples) {
    // These captions hold umlauts and are read as UTF-8; the other tables have plain ASCII names,
    // for which fromLatin1 is enough.
    TLabel3D* l = label(page, {x, y + row++ * 26, 150, 24}, QString::fromUtf8(s.caption));
    l->setFont(DefaultUiFont(kLargeUiFontPixels));
    l->setTextStyle(s.style);
    l->setTextShadowFill(s.fill);
    l->setTextShadowWidth(s.width);
    // The shadow samples get the lighter silver, the others gray, including taNone, where the
    // colour is set as well.
    l->setTextShadowColor(s.style == TTextStyle::taShadow ? clSilver : clGray);
    l->setEnabled(s.enabled);
    l->setLayout(TTextLayout::tlCenter);
  }
}

void layouts(QWidget* page, int x, int y) {
  const std::pair<TTextLayout, const char*> layouts[] = {
      {TTextLayout::tlTop, "tlTop"}, {TTextLayout::tlCenter, "tlCenter"}, {TTextLayout::tlBottom, "tlBottom"}};
  int column = 0;
  for (const auto& [layout, name] : layouts) {
    // Three boxes of 64 pixels at a pitch of 70 end at 2 * 70 + 64 = 204, the same width as the
    // alignment rows below, so both groups close on one edge.
    TLabel3D* l = label(page, {x + column++ * 70, y, 64, 40}, QString::fromLatin1(name));
    l->setBorderStyle(TLabelBorderStyle::sbsLowered);
    l->setLayout(layout);
    l->setAlignment(TAlignment::taCenter);
  }
  const std::pair<TAlignment, const char*> alignments[] = {{TAlignment::taLeftJustify, "links"},
                                                           {TAlignment::taCenter, "mittig"},
                                                           {TAlignment::taRightJustify, "rechts"}};
  int row = 0;
  for (const auto& [alignment, name] : alignments) {
    // The 48 clears the 40 high boxes above with 8 pixels to spare. The rows are much wider than
    // their words, so left, centre and right are easy to tell apart.
    TLabel3D* l = label(page, {x, y + 48 + row++ * 24, 204, 21}, QString::fromLatin1(name));
    l->setBorderStyle(TLabelBorderStyle::sbsFlat);
    l->setAlignment(alignment);
    l->setTextOffsetHorz(3);
    l->setLayout(TTextLayout::tlCenter);
  }
}

void specials(QWidget* page, int x, int y) {
  // Opaque against transparent over the picture.
  TLabel3D* opaque = label(page, {x, y, 100, 21}, QStringLiteral("deckend"));
  // The factory makes labels transparent, so the opaque sample has to undo that before its white
  // colour can cover the picture.
  opaque->setTransparent(false);
  opaque->setColor(clWhite);
  opaque->setLayout(TTextLayout::tlCenter);
  opaque->setTextOffsetHorz(5);
  TLabel3D* clear = label(page, {x + 104, y, 100, 21}, QStringLiteral("transparent"));
  clear->setLayout(TTextLayout::tlCenter);
  clear->setTextOffsetHorz(5);

  // Two wrapped lines with an offset, as the series dialog's instructions.
  TLabel3D* lines = label(page, {x, y + 28, 204, 62}, QString());
  lines->setWordWrap(true);
  lines->setTextOffsetHorz(6);
  lines->setLayout(TTextLayout::tlCenter);
  lines->setBorderStyle(TLabelBorderStyle::sbsInFrame);
  // The text arrives as a list of two lines, which is why the label was made with an empty
  // caption. The first line is long, to give the word wrap something to do in a 204 wide box.
  lines->setText({QStringLiteral("- Verwenden Sie das Zeichen # um Positionen direkt numerisch einzugeben."),
                  QStringLiteral("- Zeilenumbruch an Wortgrenzen.")});

  TLabel3D* scaled = label(page, {x, y + 96, 204, 40}, QStringLiteral("TextScale"));
  scaled->setBorderStyle(TLabelBorderStyle::sbsFrame);
  scaled->setTextScale(true);
  scaled->setTextStyle(TTextStyle::taShadow);
  scaled->setTextShadowColor(clSilver);

  // An auto-size label with an accelerator, and the status bar's field look.
  TLabel3D* accel = label(page, {x, y + 144, 0, 0}, QStringLiteral("&Vorlage (Alt+V)"));
  // The label was made 0 by 0 with automatic sizing off, so it needs both this switch and the fit
  // that follows.
  accel->setAutoSize(true);
  accel->FitToText();
  TLabel3D* field = label(page, {x, y + 166, 0, 0}, QStringLiteral("12 Einträge"));
  field->setBorderStyle(TLabelBorderStyle::sbsLowered);
  field->setTextStyle(TTextStyle::taShadow);
  field->setTextShadowColor(clSilver);
  field->setFontColor(clNavy);
  field->setTextOffsetHorz(5);
  field->setAutoSize(true);
  // Kept as the last call, so that the size is worked out with the border, shadow and text offset
  // already in place.
  field->FitToText();
}

QWidget* makeLabelPage(QWidget* parent) {
  auto* page = new PicturePage(parent);
  // The four columns stand 8 pixels apart: 8 to 118, 126 to 276, 284 to 488 and 496 to 700, which
  // with a right margin of 8 makes 708. Widening a column means moving those after it and this
  // width too.
  page->setFixedSize(708, 224);
  borders(page, 8, 8);
  textStyles(page, 126, 8);
  layouts(page, 284, 8);
  specials(page, 496, 8);
  return page;
}

const bool registered = velkaro::gallery::RegisterPage({QStringLiteral("TLabel3D"), makeLabelPage, 10});

}  // namespace
