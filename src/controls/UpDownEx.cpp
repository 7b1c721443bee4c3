#include "controls/UpDownEx.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "controls/GermanNumbers.h"
#include "controls/KVEdit.h"

namespace velkaro {

namespace {

// Class names that never serve as a buddy, whatever they derive from.
bool IsDataBoundEdit(const QWidget* control) {
  // Walking up the superclasses also catches types derived from the two names. The namespace is
  // cut off first: "velkaro::TDBEdit" becomes "TDBEdit", and a name without a colon stays whole
  // because lastIndexOf gives -1 and the cut starts at 0.
  for (const QMetaObject* mo = control->metaObject(); mo; mo = mo->superClass()) {
    QString name = QString::fromLatin1(mo->className());
    name = name.mid(name.lastIndexOf(u':') + 1);
    if (name.compare(u"TDBEdit", Qt::CaseInsensitive) == 0 ||
        name.compare(u"TDBMemo", Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

}  // namespace

// Both names go into one arg call, so a "%2" inside the control's name is not taken for a
// placeholder. The base class is built before FMessage, which is why what() can already be read
// here; the text passes through UTF-8 both ways and keeps its umlaut.
EUpDownAssociated::EUpDownAssociated(const QString& controlName, const QString& upDownName)
    : std::runtime_error(QStringLiteral("%1 ist bereits mit %2 verknüpft")
                             .arg(controlName, upDownName)
                             .toStdString()),
      FMessage(QString::fromStdString(what())) {}

// Tab focus only, so a click does not focus the up-down itself. Mouse tracking is needed because
// the hot arrow must follow the pointer with no button held. The size is one scroll bar extent
// wide and one and a half high: 16 gives 16 by 24.
TCustomUpDownEx::TCustomUpDownEx(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::TabFocus);
  setMouseTracking(true);
  const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  resize(arrow, arrow + arrow / 2);
  connect(&FRepeat, &QTimer::timeout, this, &TCustomUpDownEx::repeatStep);
}

TCustomUpDownEx::~TCustomUpDownEx() { detachBuddy(); }

QSize TCustomUpDownEx::sizeHint() const {
  const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const QSize vertical(arrow, arrow + arrow / 2);
  return FOrientation == TUDOrientation::udVertical ? vertical : vertical.transposed();
}

// ---- properties ----

std::int16_t TCustomUpDownEx::Position() const {
  readBuddyPosition();
  return FPosition;
}

// Compared with the position the buddy shows now, so a buddy edited since
// the last step is put right again.
void TCustomUpDownEx::setPosition(std::int16_t value) {
  // Reading first may change FPosition, which is why the comparison comes after it. With a range
  // of 0 to 100, a value of 150 is stored as 100.
  readBuddyPosition();
  if (value == FPosition) return;
  const auto [lo, hi] = std::minmax(FMin, FMax);
  FPosition = std::clamp(value, lo, hi);
  writeBuddyText();
}

void TCustomUpDownEx::setWrap(bool on) {
  if (on == FWrap) return;
  FWrap = on;
  reapply();
}

void TCustomUpDownEx::setThousands(bool on) {
  if (on == FThousands) return;
  FThousands = on;
  reapply();
}

void TCustomUpDownEx::setArrowKeys(bool on) {
  if (on == FArrowKeys) return;
  FArrowKeys = on;
  reapply();
}

void TCustomUpDownEx::setAlignButton(TUDAlignButton side) {
  if (side == FAlignButton) return;
  FAlignButton = side;
  reapply();
}

void TCustomUpDownEx::setOrientation(TUDOrientation orientation) {
  if (orientation == FOrientation) return;
  FOrientation = orientation;
  // Width and height are swapped before reapply, because placing the buddy's neighbour on the left
  // uses the new width. With a buddy the height is then replaced by the buddy's own.
  resize(height(), width());
  reapply();
  update();
}

void TCustomUpDownEx::setTabStop(bool on) { setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus); }

// What re-creating the platform window did: the buddy is placed again and
// shows the position in the present form.
void TCustomUpDownEx::reapply() {
  if (!FAssociate) return;
  placeBesideBuddy();
  writeBuddyText();
}

// ---- buddy ----

TCustomUpDownEx* TCustomUpDownEx::ownerOf(const QWidget* control) const {
  // Searches direct children of the parent only, which is enough because a buddy must have that
  // same parent. This up-down is skipped, so associating its present buddy again does not throw.
  if (!parentWidget()) return nullptr;
  for (QObject* child : parentWidget()->children()) {
    auto* other = qobject_cast<TCustomUpDownEx*>(child);
    if (other && other != this && other->Associate() == control) return other;
  }
  return nullptr;
}

bool TCustomUpDownEx::acceptsBuddy(const QWidget* control) const {
  // The shared parent is required because placeBesideBuddy uses the buddy's geometry unconverted,
  // in the parent's coordinates.
  return parentWidget() && control->parentWidget() == parentWidget() &&
         !qobject_cast<const TCustomUpDownEx*>(control) &&
         !qobject_cast<const QAbstractItemView*>(control) && !IsDataBoundEdit(control);
}

void TCustomUpDownEx::setAssociate(QWidget* control) {
  // The ownership test must stay ahead of detachBuddy: if it throws, the present buddy is still
  // attached.
  if (control) {
    if (const TCustomUpDownEx* owner = ownerOf(control))
      throw EUpDownAssociated(control->objectName(), owner->objectName());
  }
  detachBuddy();
  if (!control || !acceptsBuddy(control)) return;

  FAssociate = control;
  control->installEventFilter(this);
  FBuddyGone = connect(control, &QObject::destroyed, this, [this] { FAssociate = nullptr; });
  placeBesideBuddy();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    // The new buddy takes over the known position; its own text is not read. A position of 1500
    // appears as "1500" until the next writeBuddyText, which may group it. Other kinds of control
    // get no text until that first write.
    const QString shown = QString::number(FPosition);  // never grouped here
    if (edit->text() != shown) edit->setText(shown);
  }
}

void TCustomUpDownEx::detachBuddy() {
  // The filter goes before the pointer is cleared, since the pointer is the only way to reach the
  // old buddy.
  if (FAssociate) FAssociate->removeEventFilter(this);
  disconnect(FBuddyGone);
  FAssociate = nullptr;
}

// The buddy keeps its place and size; the up-down stands against its side,
// as high as the buddy.
void TCustomUpDownEx::placeBesideBuddy() {
  const QRect buddy = FAssociate->geometry();
  // Adding x and width gives the first column past the buddy, whereas QRect::right() would be one
  // less. A buddy at 100, 50 wide, puts a 16 wide up-down at 150 on the right or at 84 on the
  // left.
  const int x = FAlignButton == TUDAlignButton::udRight ? buddy.x() + buddy.width() : buddy.x() - width();
  setGeometry(x, buddy.y(), width(), buddy.height());
}

void TCustomUpDownEx::writeBuddyText() const {
  if (!FAssociate) return;
  const QString shown = FThousands ? GermanNumbers().toString(FPosition) : QString::number(FPosition);
  if (auto* edit = qobject_cast<QLineEdit*>(FAssociate.data())) {
    edit->setText(shown);
  } else {
    FAssociate->setProperty("text", shown);  // labels, buttons: whatever shows a text
  }
}

// The buddy's text counts when it is a number inside the range, with or
// without the German thousands separators; otherwise the known position stays.
void TCustomUpDownEx::readBuddyPosition() const {
  if (!FAssociate) return;
  const QVariant text = FAssociate->property("text");
  if (!text.isValid()) return;
  QString digits = text.toString();
  digits.remove(GermanNumbers().groupSeparator());
  int value = 0;
  const auto [lo, hi] = std::minmax(FMin, FMax);
  if (TryParseInt32(digits, value) && value >= lo && value <= hi)
    FPosition = static_cast<std::int16_t>(value);
}

// ---- stepping ----

std::int16_t TCustomUpDownEx::steppedFrom(std::int16_t from, Arrow arrow) const {
  // Min may be larger than Max. Up still heads for Max then: with Min 100 and Max 0, Up takes 50
  // to 49. A negative Increment turns both arrows round.
  const auto [lo, hi] = std::minmax(FMin, FMax);
  const long long towardsMax = FMax < FMin ? -1 : 1;
  // Widened before multiplying, so a large Increment cannot overflow; the result is narrowed only
  // once it lies inside the range.
  const long long delta = static_cast<long long>(FIncrement) * towardsMax * (arrow == Arrow::Up ? 1 : -1);
  const long long target = from + delta;
  // Wrapping lands on the opposite end and drops the excess. From 90 in 0 to 100 with Increment
  // 30, Up gives 0 with Wrap and 100 without.
  if (target > hi) return FWrap ? lo : hi;
  if (target < lo) return FWrap ? hi : lo;
  return static_cast<std::int16_t>(target);
}

// A step that cannot move (at the end of the range, no Wrap) is not reported.
void TCustomUpDownEx::userStep(Arrow arrow) {
  if (!isEnabled() || arrow == Arrow::None) return;
  // Picks up what was typed into the buddy since the last step, so the step starts from the number
  // on view.
  readBuddyPosition();
  const std::int16_t from = FPosition;
  const std::int16_t to = steppedFrom(from, arrow);
  if (to == from) return;
  bool allow = true;
  emit OnChanging(this, allow);
  if (!allow) return;
  FPosition = to;
  // The text is written before the signals, because a handler that asks for Position() reads it
  // back from the buddy.
  writeBuddyText();
  // The button reported follows the movement, not the arrow: a wrap from 100 to 0 by the Up arrow
  // reports btPrev.
  emit OnClick(this, to > from ? TUDBtnType::btNext : TUDBtnType::btPrev);
  emit OnChange(this, to);
}

void TCustomUpDownEx::repeatStep() {
  if (FPressed == Arrow::None) return stopRepeat();
  // The first timeout comes after the longer press threshold; from then on the style's repeat rate
  // applies.
  FRepeat.setInterval(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this));
  if (FHot == FPressed) userStep(FPressed);  // paused while the mouse is off the arrow
}

void TCustomUpDownEx::stopRepeat() {
  FRepeat.stop();
  if (FPressed != Arrow::None) {
    FPressed = Arrow::None;
    update();
  }
}

// ---- input ----

TCustomUpDownEx::Arrow TCustomUpDownEx::arrowAt(QPoint point) const {
  if (arrowRect(Arrow::Up).contains(point)) return Arrow::Up;
  if (arrowRect(Arrow::Down).contains(point)) return Arrow::Down;
  return Arrow::None;
}

void TCustomUpDownEx::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return QWidget::mousePressEvent(event);
  const Arrow arrow = arrowAt(event->position().toPoint());
  if (arrow == Arrow::None) return;
  // As with the platform's up-down, a click hands the focus to an edit buddy.
  if (auto* edit = qobject_cast<QLineEdit*>(FAssociate.data()); edit && !edit->hasFocus())
    edit->setFocus(Qt::OtherFocusReason);
  // State and timer are set before the first step, so a handler that disables the control during
  // that step finds a repeat for stopRepeat to end.
  FPressed = FHot = arrow;
  update();
  FRepeat.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this));
  userStep(arrow);
}

// A quick second click is one more step, not a double click.
void TCustomUpDownEx::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TCustomUpDownEx::mouseMoveEvent(QMouseEvent* event) {
  const Arrow hot = arrowAt(event->position().toPoint());
  if (hot != FHot) {
    FHot = hot;
    update();
  }
}

void TCustomUpDownEx::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) stopRepeat();
}

void TCustomUpDownEx::leaveEvent(QEvent*) {
  FHot = Arrow::None;
  update();
}

void TCustomUpDownEx::keyPressEvent(QKeyEvent* event) {
  if (FArrowKeys && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    userStep(event->key() == Qt::Key_Up ? Arrow::Up : Arrow::Down);
    return;
  }
  QWidget::keyPressEvent(event);
}

// The arrow keys step the position from inside the buddy as well.
bool TCustomUpDownEx::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FAssociate && event->type() == QEvent::KeyPress && FArrowKeys) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      userStep(key == Qt::Key_Up ? Arrow::Up : Arrow::Down);
      // Consumes the key so that the buddy does not act on it too. With ArrowKeys off, both keys
      // reach the buddy untouched.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TCustomUpDownEx::changeEvent(QEvent* event) {
  // Disabling the control in the middle of a hold ends the repeat and lifts the arrow without
  // waiting for the button's release.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) stopRepeat();
  QWidget::changeEvent(event);
}

// ---- painting ----

QRect TCustomUpDownEx::arrowRect(Arrow arrow) const {
  const QRect all = rect();
  if (FOrientation == TUDOrientation::udVertical) {
    // The second half takes the odd pixel, so the two leave no gap: a height of 25 splits into 12
    // and 13. Lying flat, Down is the left half and Up the right. Callers pass Up or Down, not
    // None.
    const int half = all.height() / 2;
    return arrow == Arrow::Up ? QRect(0, 0, all.width(), half)
                              : QRect(0, half, all.width(), all.height() - half);
  }
  const int half = all.width() / 2;
  return arrow == Arrow::Down ? QRect(0, 0, half, all.height())
                              : QRect(half, 0, all.width() - half, all.height());
}

void TCustomUpDownEx::paintArrow(QPainter& painter, Arrow arrow) {
  QStyleOptionButton button;
  button.initFrom(this);
  button.rect = arrowRect(arrow);
  // initFrom describes the whole widget, so hover and focus would show on both arrows; hover is
  // put back only for the hot one. A held arrow looks raised again while the pointer is off it,
  // matching the paused repeat.
  button.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
  if (FHot == arrow && isEnabled()) button.state |= QStyle::State_MouseOver;
  button.state |= (FPressed == arrow && FHot == arrow) ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);

  QStyleOption glyph = button;
  glyph.rect = button.rect.adjusted(1, 1, -1, -1);
  QStyle::PrimitiveElement element;
  if (FOrientation == TUDOrientation::udVertical) {
    element = arrow == Arrow::Up ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinDown;
  } else {
    element = arrow == Arrow::Up ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
  }
  style()->drawPrimitive(element, &glyph, &painter, this);
}

void TCustomUpDownEx::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintArrow(painter, Arrow::Up);
  paintArrow(painter, Arrow::Down);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace velkaro
