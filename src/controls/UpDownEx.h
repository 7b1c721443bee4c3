#pragma once
// A pair of arrow buttons that steps a 16-bit position between Min and Max
// and can show it in a buddy control placed beside it.
//
// The user steps by clicking an arrow, holding it (repeats of exactly
// Increment, never faster), or with the Up and Down keys (in the up-down or
// its buddy). Each step asks OnChanging first, then raises OnClick with the
// direction the position moved and OnChange with the new position. Writing
// Position or any other property from code raises nothing.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <stdexcept>

namespace velkaro {

enum class TUDAlignButton { udLeft, udRight };
enum class TUDOrientation { udHorizontal, udVertical };
// The direction a step moved the position: up (next) or down (previous).
enum class TUDBtnType { btNext = 0, btPrev = 1 };

// Raised when a control is associated that another up-down of the same
// parent already has; nothing has changed when it is thrown.
class EUpDownAssociated : public std::runtime_error {
 public:
  EUpDownAssociated(const QString& controlName, const QString& upDownName);
  QString message() const { return FMessage; }

 private:
  QString FMessage;
};

class TCustomUpDownEx : public QWidget {
  Q_OBJECT
 public:
  explicit TCustomUpDownEx(QWidget* parent = nullptr);
  ~TCustomUpDownEx() override;

  std::int16_t Min() const { return FMin; }
  void setMin(std::int16_t value) { FMin = value; }  // Position is not clamped
  std::int16_t Max() const { return FMax; }
  void setMax(std::int16_t value) { FMax = value; }
  int Increment() const { return FIncrement; }
  void setIncrement(int value) { FIncrement = value; }
  // With a buddy the position is read from its text whenever that holds a
  // number inside the range.
  std::int16_t Position() const;
  // Stores the position (clamped to the range) and shows it in the buddy.
  void setPosition(std::int16_t value);
  bool Wrap() const { return FWrap; }
  void setWrap(bool on);
  // The buddy's text groups thousands with "." (the German form, whatever the locale).
  bool Thousands() const { return FThousands; }
  void setThousands(bool on);
  bool ArrowKeys() const { return FArrowKeys; }
  void setArrowKeys(bool on);
  TUDAlignButton AlignButton() const { return FAlignButton; }
  void setAlignButton(TUDAlignButton side);
  // Changing it exchanges width and height.
  TUDOrientation Orientation() const { return FOrientation; }
  void setOrientation(TUDOrientation orientation);
  bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
  void setTabStop(bool on);

  QWidget* Associate() const { return FAssociate; }
  // Makes `control` the buddy and places the up-down against its side.
  // Throws EUpDownAssociated when another up-down of this parent has it.
  // A control that cannot be a buddy (other parent, an up-down, an item
  // view, a data-bound edit) is refused silently, and the old buddy is gone.
  void setAssociate(QWidget* control);

  QSize sizeHint() const override;

 signals:
  void OnChanging(QObject* Sender, bool& AllowChange);
  void OnClick(QObject* Sender, TUDBtnType Button);
  void OnChange(QObject* Sender, std::int16_t Position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Arrow { None, Up, Down };

  Arrow arrowAt(QPoint point) const;
  QRect arrowRect(Arrow arrow) const;
  void paintArrow(QPainter& painter, Arrow arrow);
  void userStep(Arrow arrow);
  std::int16_t steppedFrom(std::int16_t from, Arrow arrow) const;
  void repeatStep();
  void stopRepeat();

  bool acceptsBuddy(const QWidget* control) const;
  TCustomUpDownEx* ownerOf(const QWidget* control) const;
  void detachBuddy();
  void placeBesideBuddy();
  void reapply();
  void writeBuddyText() const;
  void readBuddyPosition() const;

  bool FArrowKeys = true;
  QPointer<QWidget> FAssociate;
  QMetaObject::Connection FBuddyGone;
  std::int16_t FMin = 0;
  std::int16_t FMax = 100;
  int FIncrement = 1;
  mutable std::int16_t FPosition = 0;
  bool FThousands = true;
  bool FWrap = false;
  TUDAlignButton FAlignButton = TUDAlignButton::udRight;
  TUDOrientation FOrientation = TUDOrientation::udVertical;

  Arrow FPressed = Arrow::None;  // the arrow held down with the mouse
  Arrow FHot = Arrow::None;      // the arrow under the mouse
  QTimer FRepeat;
};

class TUpDownEx : public TCustomUpDownEx {
  Q_OBJECT
 public:
  using TCustomUpDownEx::TCustomUpDownEx;
};

}  // namespace velkaro
