#include "controls/KVEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <limits>

#include "controls/GermanNumbers.h"

namespace velkaro {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kCtrlBackspace = 127;

Qt::Alignment ToQtAlignment(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TAlignment::taLeftJustify: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The number a TIntEdit's text stands for. Besides the plain form the
// German grouped form counts ("1.000"), because an up-down writes its
// position so into its buddy; blanks never do.
bool ParseValue(const QString& text, int& value) {
  if (TryParseInt32(text, value)) return true;
  if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) return false;
  bool ok = false;
  const int grouped = GermanNumbers().toInt(text, &ok);
  if (ok) value = grouped;
  return ok;
}

}  // namespace

bool TryParseInt32(const QString& text, int& value) {
  qsizetype i = 0;
  const bool negative = !text.isEmpty() && text.front() == u'-';
  if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) i = 1;
  if (i == text.size()) return false;
  const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
  long long magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text.at(i))) return false;
    magnitude = magnitude * 10 + (text.at(i).unicode() - u'0');
    if (magnitude > limit) return false;
  }
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

// ---- shared edit ----

TCustomKVEdit::TCustomKVEdit(TAlignment alignment, QWidget* parent)
    : QLineEdit(parent), FAlignment(alignment) {
  QLineEdit::setAlignment(ToQtAlignment(alignment));
  connect(this, &QLineEdit::textChanged, this, [this] { textChange(); });
}

void TCustomKVEdit::setAlignment(TAlignment alignment) {
  if (alignment == FAlignment) return;
  FAlignment = alignment;
  QLineEdit::setAlignment(ToQtAlignment(alignment));
}

void TCustomKVEdit::setColor(TColor color) {
  FColor = color;
  QPalette p = palette();
  p.setColor(QPalette::Base, ToQColor(color, p));
  setPalette(p);
}

QChar TCustomKVEdit::KeyChar(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(kEnter);
    case Qt::Key_Escape: return QChar(kEscape);
    case Qt::Key_Backspace: return QChar(mods & Qt::ControlModifier ? kCtrlBackspace : kBackspace);
    default: break;
  }
  // Alt combinations are accelerators, not typing.
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) return QChar();
  if (mods & Qt::ControlModifier) {
    // Ctrl+letter types its control code (Ctrl+C 3, Ctrl+V 22 …), whatever
    // text the platform attached to the event.
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
      return QChar(static_cast<char16_t>(event.key() - Qt::Key_A + 1));
    return QChar();
  }
  const QString text = event.text();
  return text.isEmpty() ? QChar() : text.front();
}

bool TCustomKVEdit::enterMovesFocus(QChar key) {
  if (key != QChar(kEnter) || !FEnterActive) return false;
  focusNextPrevChild(true);
  return true;
}

void TCustomKVEdit::keyPressEvent(QKeyEvent* event) {
  const QChar typed = KeyChar(*event);
  if (typed.isNull()) {
    QLineEdit::keyPressEvent(event);  // caret keys, Delete, clipboard keys without a character
    return;
  }
  QChar key = filterKey(typed);
  emit OnKeyPress(this, key);
  applyKey(key, typed, event);
}

// Enter and Escape are always taken here, so a dialog never sees them.
void TCustomKVEdit::applyKey(QChar key, QChar typed, QKeyEvent* event) {
  event->accept();
  if (key.isNull()) return;
  if (key == typed && key != QChar(kEnter) && key != QChar(kEscape)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (isReadOnly()) return;
  if (key == QChar(kEnter)) {
    insert(QStringLiteral("\r\n"));
  } else if (key == QChar(kBackspace)) {
    backspace();
  } else if (key.isPrint()) {
    insert(QString(key));
  }
}

void TCustomKVEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Coming back from another window or a context menu is no entry.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  if (FAutoSelect) {
    selectAll();
    FSelectOnRelease = event->reason() == Qt::MouseFocusReason;
  }
  emit OnEnter(this);
}

// The click that brought the focus places the caret after focus entry; select
// the whole text again once it ends, unless the user dragged a selection.
void TCustomKVEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (FSelectOnRelease && !hasSelectedText()) selectAll();
  FSelectOnRelease = false;
}

void TCustomKVEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  FSelectOnRelease = false;
  focusExit();
  emit OnExit(this);
}

// ---- TCustomFormatEdit ----

TCustomFormatEdit::TCustomFormatEdit(QWidget* parent)
    : TCustomKVEdit(TAlignment::taLeftJustify, parent) {}

QChar TCustomFormatEdit::filterKey(QChar key) {
  if (enterMovesFocus(key)) return QChar();
  return key;
}

void TCustomFormatEdit::textChange() { emit OnChange(this); }

// ---- TCustomIntEdit ----

TCustomIntEdit::TCustomIntEdit(QWidget* parent)
    : TCustomKVEdit(TAlignment::taRightJustify, parent) {
  // Digits need no input method; composed text would bypass the key filter.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setText(QStringLiteral("0"));
}

void TCustomIntEdit::setValue(int value) {
  FValue = value;
  const QString shown = QString::number(value);
  if (text() == shown) {
    textChange();  // the text stays, the change is still reported
  } else {
    setText(shown);
  }
}

QChar TCustomIntEdit::refuse() {
  if (FBeep) {
    QApplication::beep();
    emit Beeped(this);
  }
  return QChar();
}

// The key steps, in this order; each one sees only a key that is still alive.
QChar TCustomIntEdit::filterKey(QChar key) {
  if (enterMovesFocus(key)) return QChar();
  if (!(key == QChar(kBackspace) || key == u'-' || IsDigit(key))) return refuse();
  const QString current = text();
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
  if (key == u'-' && caret != 0) return refuse();
  if (key == u'-' && current.startsWith(u'-')) return refuse();
  if (key == u'0' && !hasSelectedText() && caret == 1 && current.startsWith(u'-')) return refuse();
  if (key == u'0' && caret == 0) return QChar();  // no leading zero, and no need to complain
  if (caret == 1 && current.startsWith(u'0') && !isReadOnly()) stripLeadingZero(key);
  return key;
}

// "0" with the caret behind it: the typed key replaces the zero. A digit is
// judged once it has landed, so the short empty text in between stays quiet.
void TCustomIntEdit::stripLeadingZero(QChar key) {
  FKeyPending = IsDigit(key);
  setText(text().mid(1));
  FKeyPending = false;
  setCursorPosition(0);
}

void TCustomIntEdit::textChange() {
  int parsed = 0;
  if (ParseValue(text(), parsed)) {
    FValue = parsed;
  } else if (!FKeyPending) {
    refuse();
  }
  emit OnChange(this);
}

// A text that already stands for Value stays, in the locale's grouped form
// too: an up-down writes "1.100" into its buddy, and the number must not
// change its look just because the focus moved on.
void TCustomIntEdit::focusExit() {
  int shownValue = 0;
  if (ParseValue(text(), shownValue) && shownValue == FValue) return;
  setText(QString::number(FValue));
}

}  // namespace velkaro
