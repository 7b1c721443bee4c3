/*
 * Draws a label's text with its frame and relief, and sizes the label to fit. DrawLabelText() both
 * measures and paints, so fitting, scaling and vertical placement use the same text and font rules
 * as the final drawing. Setters that can change the needed size mostly go through fitAndRepaint(),
 * those that change just the look call update(). FDrawingFont is shared state: it starts as the
 * widget font, and scaleToFill() changes its size during painting. The shortcut is grabbed anew
 * when the caption, the focus control or ShowAccelChar changes.
 */
#include "controls/Label3D.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <algorithm>

#include "controls/Edges.h"

namespace velkaro {

namespace {

// Scaling stops here at the latest, whatever the label's size.
constexpr int kMaxScaledPixelSize = 1000;

// FitToText() and textRect() both ask this, so the size reserved and the inset used follow the
// same division of styles.
bool isTwoPixelInset(TLabelBorderStyle style) {
  return style == TLabelBorderStyle::sbsFrame || style == TLabelBorderStyle::sbsInFrame;
}

struct EdgeSpec {
  unsigned edge;
  unsigned flags;
};

EdgeSpec edgeFor(TLabelBorderStyle style) {
  constexpr unsigned kRect = BF_RECT | BF_ADJUST;
  switch (style) {
    case TLabelBorderStyle::sbsSingle: return {BDR_RAISEDOUTER, kRect | BF_MONO};
    case TLabelBorderStyle::sbsFlat: return {BDR_RAISEDOUTER, kRect | BF_FLAT};
    case TLabelBorderStyle::sbsLowered: return {BDR_SUNKENOUTER, kRect};
    case TLabelBorderStyle::sbsRaised: return {BDR_RAISEDINNER, kRect};
    case TLabelBorderStyle::sbsFrame: return {EDGE_BUMP, kRect};
    case TLabelBorderStyle::sbsInFrame: return {EDGE_ETCHED, kRect};
    case TLabelBorderStyle::sbsBorder: return {EDGE_SUNKEN, kRect};
    case TLabelBorderStyle::sbsNone: break;
  }
  return {0, 0};
}

// Every line break form (CR LF, CR, LF) as the one Qt breaks at.
QString withQtLineBreaks(QString text) {
  // The pair has to go first; replacing the lone CR before it would turn one CR LF into two
  // breaks.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// One past the last pixel, unlike QRect::right(): x 3 with width 10 gives 13, where right() gives
// 12. The sizes and comparisons below count on that.
int rightOf(const QRect& r) { return r.x() + r.width(); }
int bottomOf(const QRect& r) { return r.y() + r.height(); }

}  // namespace

// ---- TTextStrings -----------------------------------------------------------

int TTextStrings::Add(const QString& line) {
  FLines.append(line);
  FOwner.update();
  return Count() - 1;
}

void TTextStrings::Insert(int index, const QString& line) {
  // A negative index inserts at the front, one past the end appends.
  FLines.insert(std::clamp(index, 0, Count()), line);
  FOwner.update();
}

void TTextStrings::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  FLines.removeAt(index);
  FOwner.update();
}

void TTextStrings::Clear() {
  FLines.clear();
  FOwner.update();
}

// ---- TCustomLabel3D: properties -----------------------------------------------

TCustomLabel3D::TCustomLabel3D(QWidget* parent) : QWidget(parent), FText(*this) {
  // Measuring uses this copy and not font(), so it has to be set before the first fit;
  // changeEvent() renews it later.
  FDrawingFont = font();
  setAttribute(Qt::WA_OpaquePaintEvent);  // not transparent
  resize(65, 17);
}

TCustomLabel3D::~TCustomLabel3D() = default;

void TCustomLabel3D::setCaption(const QString& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  updateAccelerator();
  fitAndRepaint();
}

void TCustomLabel3D::setFocusControl(QWidget* control) {
  // The old control's handler clears FFocusControl, so if it stayed connected, destroying the old
  // control would drop the new one.
  if (FFocusControl) disconnect(FFocusControl, &QObject::destroyed, this, nullptr);
  FFocusControl = control;
  if (control) {
    connect(control, &QObject::destroyed, this, [this] {
      // Cleared before the call, so that updateAccelerator() finds no target and gives the Alt key
      // back.
      FFocusControl = nullptr;
      updateAccelerator();
    });
  }
  updateAccelerator();
}

void TCustomLabel3D::setAlignment(TAlignment alignment) {
  if (alignment == FAlignment) return;
  FAlignment = alignment;
  update();
}

void TCustomLabel3D::setAutoSize(bool on) {
  if (on == FAutoSize) return;
  if (FAutoSize && FTextScale) {
    // Switching auto-size off ends scaling, and the text goes back to its font.
    FTextScale = false;
    FDrawingFont = font();
    update();
  }
  // FitToText() does nothing while this is false, so it is set first: switching on fits at once,
  // switching off keeps the present size.
  FAutoSize = on;
  FitToText();
}

void TCustomLabel3D::setLayout(TTextLayout layout) {
  if (layout == FLayout) return;
  FLayout = layout;
  update();
}

void TCustomLabel3D::setWordWrap(bool on) {
  if (on == FWordWrap) return;
  FWordWrap = on;
  fitAndRepaint();
}

void TCustomLabel3D::setShowAccelChar(bool on) {
  if (on == FShowAccelChar) return;
  FShowAccelChar = on;
  updateAccelerator();
  update();
}

void TCustomLabel3D::setBorderStyle(TLabelBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  fitAndRepaint();
}

void TCustomLabel3D::setText(const QStringList& lines) {
  FText.Assign(lines);
  fitAndRepaint();
}

void TCustomLabel3D::setTextAntialiased(bool on) {
  if (on == FTextAntialiased) return;
  FTextAntialiased = on;
  fitAndRepaint();
}

void TCustomLabel3D::setTextOffsetHorz(int pixels) {
  // Clamped while still an int: 300 becomes 50, whereas narrowing to eight bits first would give
  // 44.
  const auto value = static_cast<TTextOffset>(std::clamp<int>(pixels, 0, kMaxTextOffset));
  if (value == FTextOffsetHorz) return;
  FTextOffsetHorz = value;
  fitAndRepaint();
}

void TCustomLabel3D::setTextOffsetVert(int pixels) {
  const auto value = static_cast<TTextOffset>(std::clamp<int>(pixels, 0, kMaxTextOffset));
  if (value == FTextOffsetVert) return;
  FTextOffsetVert = value;
  fitAndRepaint();
}

void TCustomLabel3D::setTextScale(bool on) {
  if (on == FTextScale) return;
  FTextScale = on;
  // Undoes the size left by scaleToFill(), and does so before fitAndRepaint() measures.
  if (!on) FDrawingFont = font();
  fitAndRepaint();
}

void TCustomLabel3D::setTextShadowColor(TColor color) {
  FTextShadowColor = color;
  update();
}

void TCustomLabel3D::setTextShadowFill(bool on) {
  if (on == FTextShadowFill) return;
  FTextShadowFill = on;
  fitAndRepaint();
}

void TCustomLabel3D::setTextShadowWidth(int pixels) {
  FTextShadowWidth =
      static_cast<TTextShadowWidth>(std::clamp<int>(pixels, kMinTextShadowWidth, kMaxTextShadowWidth));
  fitAndRepaint();
}

void TCustomLabel3D::setTextStyle(TTextStyle style) {
  FTextStyle = style;
  fitAndRepaint();
}

void TCustomLabel3D::setTransparent(bool on) {
  if (on == Transparent()) return;
  // The attribute is the only record of transparency; Transparent() reads it back, and Qt uses it
  // to decide whether the parent is painted underneath.
  setAttribute(Qt::WA_OpaquePaintEvent, !on);
  update();
}

TColor TCustomLabel3D::Color() const {
  return FParentColor ? FromQColor(palette().color(QPalette::Window)) : FColor;
}

void TCustomLabel3D::setColor(TColor color) {
  FColor = color;
  FParentColor = false;
  update();
}

void TCustomLabel3D::setParentColor(bool on) {
  if (on == FParentColor) return;
  // FColor is kept while the parent's colour is in use, so turning this off brings back the last
  // colour set.
  FParentColor = on;
  update();
}

void TCustomLabel3D::setFontColor(TColor color) {
  if (color == FFontColor) return;
  FFontColor = color;
  update();
}

void TCustomLabel3D::fitAndRepaint() {
  FitToText();
  update();
}

// ---- measuring and fitting ----------------------------------------------------

void TCustomLabel3D::FitToText() {
  if (!FAutoSize) return;
  // With word wrap the present width is the limit the text is broken at, so the result depends on
  // the size the label has now.
  QRect r(0, 0, width(), height());
  DrawLabelText(nullptr, r, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0));
  // For a text 40 wide with sbsFrame, a shadow of 3 and a horizontal offset of 4, extra is 2 + 4 +
  // 1 + 3 = 10 and the width 40 + 10 + 8 = 58.
  int extra = 2;
  if (FBorderStyle != TLabelBorderStyle::sbsNone) extra += 4;
  if (isTwoPixelInset(FBorderStyle)) extra += 1;
  if (FTextStyle == TTextStyle::taShadow) extra += FTextShadowWidth;
  if (FTextStyle == TTextStyle::taOuter || FTextStyle == TTextStyle::taInner) extra += 2;
  const int w = rightOf(r) + extra + 2 * FTextOffsetHorz;
  const int h = bottomOf(r) + extra + 2 * FTextOffsetVert;
  if (w == width() && h == height()) return;
  setGeometry(x(), y(), w, h);
  if (Align() != TAlign::alNone) RequestRealign(*this);
}

int TCustomLabel3D::qtFlags(unsigned format) const {
  // Text always starts at the top of its rectangle; placeVertically() moves the rectangle for the
  // other layouts.
  int flags = Qt::AlignTop;
  if (format & DT_CENTER)
    flags |= Qt::AlignHCenter;
  else if (format & DT_RIGHT)
    flags |= Qt::AlignRight;
  else
    flags |= Qt::AlignLeft;
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  if (!(format & DT_NOPREFIX)) {
    // Both flags remove the "&" from the text; they differ in whether the letter is underlined,
    // which the style decides. With DT_NOPREFIX the "&" is drawn as it stands.
    const bool underline = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
    flags |= underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
  }
  return flags;
}

void TCustomLabel3D::DrawLabelText(QPainter* painter, QRect& rect, unsigned flags) {
  // A copy, so the antialiasing choice doesn't stick to FDrawingFont. It applies to measuring and
  // painting alike, which keeps the widths in agreement.
  QFont font = FDrawingFont;
  font.setStyleStrategy(FTextAntialiased ? QFont::PreferAntialias : QFont::PreferDefault);

  QString text;
  if (FText.Count() > 0) {
    for (const QString& line : FText.Lines()) text += line + QLatin1String("\r\n");
  } else {
    text = GetLabelText();
  }
  const bool measuring = flags & DT_CALCRECT;
  // An empty caption still measures one line high and a blank wide.
  if (measuring && (text.isEmpty() || (FShowAccelChar && text == QLatin1String("&"))))
    text += QLatin1Char(' ');
  // Removes the break after the last line, and trailing empty lines with it: the lines "a", "" and
  // "" count as "a" alone.
  while (!text.isEmpty() && (text.back() == QLatin1Char('\r') || text.back() == QLatin1Char('\n')))
    text.chop(1);
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  text = withQtLineBreaks(text);
  const int format = qtFlags(flags);  // Qt mirrors the alignment for right-to-left itself

  if (measuring) {
    if (text.isEmpty()) {
      // Reached when Text holds nothing but empty lines: their breaks kept the blank above from
      // being added and were then trimmed. The empty size also ends the loop in scaleToFill().
      rect.setSize(QSize(0, 0));
      return;
    }
    const QFontMetrics metrics(font, this);
    // textRect() can be narrower than nothing when the offsets exceed the label, hence the lower
    // limit of 0.
    const QRect bounds(rect.x(), rect.y(), std::max(0, rect.width()), std::max(0, rect.height()));
    const QSize extent = metrics.boundingRect(bounds, format, text).size();
    // The top-left corner stays, so centred or right-aligned text measures from the same origin as
    // left-aligned text.
    rect = QRect(rect.topLeft(), extent);
    return;
  }
  if (!painter || text.isEmpty()) return;
  painter->setFont(font);
  drawCopies(*painter, rect, format, text);
}

void TCustomLabel3D::drawCopies(QPainter& painter, const QRect& rect, int format, const QString& text) {
  const QPalette& pal = palette();
  auto copy = [&](TColor color, int dx, int dy) {
    painter.setPen(ToQColor(color, pal));
    painter.drawText(rect.translated(dx, dy), format, text);
  };
  // A disabled label ignores text style and font colour and gets an engraved look: a highlight
  // copy one pixel down and right, the shadow colour over it.
  if (!isEnabled()) {
    copy(clBtnHighlight, 1, 1);
    copy(clBtnShadow, 0, 0);
    return;
  }
  switch (FTextStyle) {
    case TTextStyle::taShadow:
      if (FTextShadowFill) {
        // A width of 3 draws copies at offsets 1, 2 and 3, which join into a solid shadow; the
        // other branch draws the one at 3.
        for (int k = 1; k <= FTextShadowWidth; ++k) copy(FTextShadowColor, k, k);
      } else {
        copy(FTextShadowColor, FTextShadowWidth, FTextShadowWidth);
      }
      break;
    case TTextStyle::taOuter:
      copy(clWhite, -1, -1);
      copy(clBlack, 1, 1);
      break;
    case TTextStyle::taInner:
      copy(clBlack, -1, -1);
      copy(clWhite, 1, 1);
      break;
    case TTextStyle::taNone: break;
  }
  // Drawn last so that the letters cover the shadow or relief copies.
  copy(FFontColor, 0, 0);
}

// ---- painting ---------------------------------------------------------------

QRect TCustomLabel3D::textRect() const {
  int inset = 0;
  if (FBorderStyle != TLabelBorderStyle::sbsNone) inset = isTwoPixelInset(FBorderStyle) ? 2 : 1;
  // A 100 x 30 label with sbsFrame and a horizontal offset of 4 gives left 4 + 1 + 2 = 7, top 0 +
  // 2 + 2 = 4, right 96 and bottom 30. The frame insets the left and top edges alone.
  const int left = FTextOffsetHorz + 1 + inset;
  const int top = FTextOffsetVert + 2 + inset;
  const int right = width() - FTextOffsetHorz;
  const int bottom = height() - FTextOffsetVert;
  return QRect(left, top, right - left, bottom - top);
}

unsigned TCustomLabel3D::paintFormat() const {
  unsigned format = DT_EXPANDTABS;
  if (FAlignment == TAlignment::taCenter)
    format |= DT_CENTER;
  else if (FAlignment == TAlignment::taRightJustify)
    format |= DT_RIGHT;
  if (FWordWrap) format |= DT_WORDBREAK;
  return format;
}

void TCustomLabel3D::scaleToFill(const QRect& textRect, unsigned format) {
  // Counts up from 1 to the first size whose text reaches or passes the
  // right or the bottom edge.
  int size = 1;
  // Changes FDrawingFont and not the widget font, as setFont() would send FontChange, which resets
  // the size and asks for another repaint.
  FDrawingFont.setPixelSize(size);
  QRect measured = textRect;
  DrawLabelText(nullptr, measured, format | DT_CALCRECT);
  while (rightOf(measured) < rightOf(textRect) && bottomOf(measured) < bottomOf(textRect) &&
         !measured.isEmpty() && size < kMaxScaledPixelSize) {
    FDrawingFont.setPixelSize(++size);
    // Measuring overwrites the rectangle, so each try starts again from the full text area.
    measured = textRect;
    DrawLabelText(nullptr, measured, format | DT_CALCRECT);
  }
}

void TCustomLabel3D::placeVertically(QRect& textRect, unsigned format) {
  QRect measured = textRect;
  DrawLabelText(nullptr, measured, format | DT_CALCRECT);
  // With 13 pixels free, bottom layout moves the text down 13 and centre layout 6. Text taller
  // than its area makes this negative and moves up.
  const int free = bottomOf(textRect) - bottomOf(measured);
  textRect.translate(0, FLayout == TTextLayout::tlBottom ? free : free / 2);
}

void TCustomLabel3D::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!Transparent()) {
    const QColor fill = FParentColor ? palette().color(QPalette::Window) : ToQColor(FColor, palette());
    painter.fillRect(rect(), fill);
  }
  if (FBorderStyle != TLabelBorderStyle::sbsNone) {
    QRect client = rect();
    const EdgeSpec spec = edgeFor(FBorderStyle);
    DrawEdge(painter, client, spec.edge, spec.flags, palette());
  }
  QRect text = textRect();
  const unsigned format = paintFormat();
  // Scaling comes before vertical placement, which measures with the font size chosen here.
  if (FTextScale) scaleToFill(text, format);
  if (FLayout != TTextLayout::tlTop) placeVertically(text, format);
  DrawLabelText(&painter, text, format);
}

// ---- events and the accelerator -------------------------------------------------

QChar TCustomLabel3D::AcceleratorOf(const QString& caption) {
  // The first single "&" wins: "A&&B &Save" skips the pair and gives S. A "&" at the very end has
  // no letter after it and is passed over.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;  // "&&" is a literal ampersand
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return {};
}

void TCustomLabel3D::updateAccelerator() {
  // Released first, or the former letter would go on triggering this label.
  if (FShortcutId != 0) {
    releaseShortcut(FShortcutId);
    FShortcutId = 0;
  }
  const QChar key = AcceleratorOf(FCaption);
  if (!FFocusControl || !FShowAccelChar || key.isNull()) return;
  // Qt's key codes for Latin letters equal their upper-case characters, which is why
  // AcceleratorOf() upper-cases.
  FShortcutId = grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.unicode()))));
  // A label can be disabled when it grabs the key; later changes are followed in changeEvent().
  setShortcutEnabled(FShortcutId, isEnabled());
}

bool TCustomLabel3D::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut &&
      static_cast<QShortcutEvent*>(event)->shortcutId() == FShortcutId && FShortcutId != 0) {
    QWidget* target = FFocusControl.data();
    if (target && isEnabled() && FShowAccelChar && target->isVisible() && target->isEnabled() &&
        target->focusPolicy() != Qt::NoFocus)
      target->setFocus(Qt::ShortcutFocusReason);
    // The key counts as handled even when the target can't take the focus.
    return true;
  }
  return QWidget::event(event);
}

void TCustomLabel3D::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
      FDrawingFont = font();
      fitAndRepaint();
      break;
    case QEvent::EnabledChange:
      if (FShortcutId != 0) setShortcutEnabled(FShortcutId, isEnabled());
      update();
      break;
    default: break;
  }
}

void TCustomLabel3D::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FPressed = true;
  QWidget::mousePressEvent(event);
}

void TCustomLabel3D::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs press and release of the left button with the release inside the label; dragging
  // out cancels it.
  const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) FPressed = false;
  QWidget::mouseReleaseEvent(event);
  if (click) emit OnClick(this);
}

// The base version is not called because it would run mousePressEvent() and set FPressed, and the
// release would then emit a second OnClick. A double click thus gives one OnClick, then one
// OnDblClick.
void TCustomLabel3D::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is no click of its own.
  if (event->button() == Qt::LeftButton) emit OnDblClick(this);
}

}  // namespace velkaro
