#pragma once
// TLabel3D: the static text of every window. It has no window of its own and
// paints on its parent's surface; it draws its Caption or, when present, the
// lines of Text, with an optional drop shadow or relief, one of eight frames,
// an inner offset, alignment and vertical layout, word wrap, font scaling,
// sizing to its text, and an accelerator ("&x") that focuses FocusControl.
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "controls/Align.h"
#include "controls/Colors.h"
#include "controls/KVEdit.h"  // TAlignment

namespace velkaro {

enum class TTextStyle { taNone, taShadow, taOuter, taInner };
enum class TLabelBorderStyle { sbsNone, sbsSingle, sbsFlat, sbsLowered, sbsRaised, sbsFrame, sbsInFrame, sbsBorder };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

using TTextOffset = std::uint8_t;       // 0 to 50
using TTextShadowWidth = std::uint8_t;  // 1 to 15
inline constexpr TTextOffset kMaxTextOffset = 50;
inline constexpr TTextShadowWidth kMinTextShadowWidth = 1;
inline constexpr TTextShadowWidth kMaxTextShadowWidth = 15;

class TCustomLabel3D;

// The label's lines. Adding, inserting, deleting and clearing repaint the
// label (without fitting it); replacing a line in place does neither.
class TTextStrings {
 public:
  explicit TTextStrings(TCustomLabel3D& owner) : FOwner(owner) {}
  TTextStrings(const TTextStrings&) = delete;
  TTextStrings& operator=(const TTextStrings&) = delete;

  int Count() const { return static_cast<int>(FLines.size()); }
  const QString& operator[](int index) const { return FLines.at(index); }
  const QStringList& Lines() const { return FLines; }

  int Add(const QString& line);
  void Insert(int index, const QString& line);
  void Delete(int index);
  void Clear();
  void Put(int index, const QString& line) { FLines[index] = line; }
  // Takes a copy of the lines, quietly; the label decides what follows.
  void Assign(const QStringList& lines) { FLines = lines; }

 private:
  TCustomLabel3D& FOwner;
  QStringList FLines;
};

class TCustomLabel3D : public QWidget {
  Q_OBJECT
 public:
  // The text format, as DrawLabelText takes it.
  static constexpr unsigned DT_LEFT = 0x0000;
  static constexpr unsigned DT_CENTER = 0x0001;
  static constexpr unsigned DT_RIGHT = 0x0002;
  static constexpr unsigned DT_WORDBREAK = 0x0010;
  static constexpr unsigned DT_EXPANDTABS = 0x0040;
  static constexpr unsigned DT_CALCRECT = 0x0400;
  static constexpr unsigned DT_NOPREFIX = 0x0800;

  // A new label: 65 x 17, opaque, auto-size, accelerator shown, shadow
  // clGray one pixel deep and solid, antialiased letters.
  explicit TCustomLabel3D(QWidget* parent = nullptr);
  ~TCustomLabel3D() override;

  QString Caption() const { return FCaption; }
  void setCaption(const QString& caption);

  QWidget* FocusControl() const { return FFocusControl.data(); }
  void setFocusControl(QWidget* control);

  TAlignment Alignment() const { return FAlignment; }
  void setAlignment(TAlignment alignment);
  bool AutoSize() const { return FAutoSize; }
  virtual void setAutoSize(bool on);
  TTextLayout Layout() const { return FLayout; }
  void setLayout(TTextLayout layout);
  using QWidget::setLayout;
  bool WordWrap() const { return FWordWrap; }
  void setWordWrap(bool on);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void setShowAccelChar(bool on);
  TLabelBorderStyle BorderStyle() const { return FBorderStyle; }
  void setBorderStyle(TLabelBorderStyle style);

  TTextStrings& Text() { return FText; }
  const TTextStrings& Text() const { return FText; }
  void setText(const QStringList& lines);

  bool TextAntialiased() const { return FTextAntialiased; }
  void setTextAntialiased(bool on);
  TTextOffset TextOffsetHorz() const { return FTextOffsetHorz; }
  void setTextOffsetHorz(int pixels);  // clamped to 0..50
  TTextOffset TextOffsetVert() const { return FTextOffsetVert; }
  void setTextOffsetVert(int pixels);  // clamped to 0..50
  bool TextScale() const { return FTextScale; }
  void setTextScale(bool on);
  TColor TextShadowColor() const { return FTextShadowColor; }
  void setTextShadowColor(TColor color);
  bool TextShadowFill() const { return FTextShadowFill; }
  void setTextShadowFill(bool on);
  TTextShadowWidth TextShadowWidth() const { return FTextShadowWidth; }
  void setTextShadowWidth(int pixels);  // clamped to 1..15
  TTextStyle TextStyle() const { return FTextStyle; }
  void setTextStyle(TTextStyle style);

  // Transparent: no background fill, the parent shows through.
  bool Transparent() const { return !testAttribute(Qt::WA_OpaquePaintEvent); }
  void setTransparent(bool on);
  // The fill colour. With ParentColor (the default) it is the parent's
  // background; setting a colour ends that.
  TColor Color() const;
  void setColor(TColor color);
  bool ParentColor() const { return FParentColor; }
  void setParentColor(bool on);
  // The colour of the letters (the font's colour).
  TColor FontColor() const { return FFontColor; }
  void setFontColor(TColor color);

  // Docking inside a parent that arranges its children (the status bar).
  TAlign Align() const { return AlignOf(*this); }
  void setAlign(TAlign align) { SetAlign(*this, align); }

  // The font the text is drawn with: the widget font, its size changed by
  // TextScale at every paint.
  const QFont& DrawingFont() const { return FDrawingFont; }

  // Sizes the label to its text when AutoSize is on (keeps left and top).
  virtual void FitToText();
  // Draws the text into rect, or with DT_CALCRECT only measures it: rect
  // then ends at the text's right and bottom edge. The painter may be null
  // when measuring.
  virtual void DrawLabelText(QPainter* painter, QRect& rect, unsigned flags);

  // The accelerator of a caption: the character after a single "&",
  // upper-cased, or a null QChar.
  static QChar AcceleratorOf(const QString& caption);

 signals:
  void OnClick(QObject* Sender);
  void OnDblClick(QObject* Sender);

 protected:
  // The caption text the label draws when Text holds no lines.
  virtual QString GetLabelText() const { return FCaption; }

  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  friend class TTextStrings;

  QRect textRect() const;
  unsigned paintFormat() const;
  void scaleToFill(const QRect& textRect, unsigned format);
  void placeVertically(QRect& textRect, unsigned format);
  void drawCopies(QPainter& painter, const QRect& rect, int qtFlags, const QString& text);
  int qtFlags(unsigned format) const;
  void fitAndRepaint();
  void updateAccelerator();

  QFont FDrawingFont;
  QPointer<QWidget> FFocusControl;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FAutoSize = true;
  TTextLayout FLayout = TTextLayout::tlTop;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TLabelBorderStyle FBorderStyle = TLabelBorderStyle::sbsNone;
  TTextStrings FText;
  bool FTextAntialiased = true;
  TTextOffset FTextOffsetHorz = 0;
  TTextOffset FTextOffsetVert = 0;
  bool FTextScale = false;
  TColor FTextShadowColor = clGray;
  bool FTextShadowFill = true;
  TTextShadowWidth FTextShadowWidth = 1;
  TTextStyle FTextStyle = TTextStyle::taNone;

  QString FCaption;
  TColor FColor = clWindow;
  bool FParentColor = true;
  TColor FFontColor = clWindowText;
  int FShortcutId = 0;
  bool FPressed = false;
};

// The published label; adds nothing.
class TLabel3D : public TCustomLabel3D {
  Q_OBJECT
 public:
  using TCustomLabel3D::TCustomLabel3D;
};

}  // namespace velkaro
