#pragma once
// One-line edits for short texts (TFormatEdit) and whole numbers (TIntEdit).
//
// Both keep Enter and Escape for themselves, so neither presses a dialog's
// default or cancel button from inside the edit, select their whole text on
// focus entry (keyboard or mouse) and can move the focus on with Enter.
// TIntEdit filters the keys typed into it, follows its text with an integer
// Value while the text is a whole 32-bit number and shows Value again when
// the focus leaves (a text that already reads Value, plain or grouped, stays).
#include <QChar>
#include <QLineEdit>
#include <QString>

#include "controls/Colors.h"

namespace velkaro {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Whole-text decimal conversion: an optional "+" or "-" and at least one
// digit, nothing else, within the 32-bit signed range.
bool TryParseInt32(const QString& text, int& value);

// What both edits share; not used on its own.
class TCustomKVEdit : public QLineEdit {
  Q_OBJECT
 public:
  TAlignment Alignment() const { return FAlignment; }
  void setAlignment(TAlignment alignment);
  bool EnterActive() const { return FEnterActive; }
  void setEnterActive(bool on) { FEnterActive = on; }
  bool AutoSelect() const { return FAutoSelect; }
  void setAutoSelect(bool on) { FAutoSelect = on; }
  TColor Color() const { return FColor; }
  void setColor(TColor color);

 signals:
  void OnChange(QObject* Sender);
  void OnEnter(QObject* Sender);
  void OnExit(QObject* Sender);
  // After the key filter; a refused or consumed key arrives as QChar(0).
  // The handler may change Key; the edit applies what it leaves.
  void OnKeyPress(QObject* Sender, QChar& Key);

 protected:
  TCustomKVEdit(TAlignment alignment, QWidget* parent);

  // The character a key press types, as the edit's key steps see it
  // (Enter 13, Escape 27, Backspace 8, Ctrl+letter its control code), or
  // QChar(0) for keys that type nothing (arrows, Delete, Tab …).
  static QChar KeyChar(const QKeyEvent& event);
  // Moves the focus on when Enter is pressed with EnterActive; true when
  // it did, and the key is then consumed.
  bool enterMovesFocus(QChar key);
  // Filters a typed character; returns the key to apply (0: drop it).
  virtual QChar filterKey(QChar key) = 0;
  // Runs after every change of the text, typed or set by the program.
  virtual void textChange() = 0;
  // Runs when the focus moves to another control, before OnExit.
  virtual void focusExit() {}

  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void applyKey(QChar key, QChar typed, QKeyEvent* event);

  TAlignment FAlignment;
  bool FEnterActive = false;
  bool FAutoSelect = true;
  bool FSelectOnRelease = false;  // focus came by a click: select once it ends
  TColor FColor = clWindow;
};

// A text edit with alignment and an optional focus-moving Enter. Enter
// without EnterActive inserts a line break (CR LF) into the text; the edit
// shows it as two blanks, being one line high.
class TCustomFormatEdit : public TCustomKVEdit {
  Q_OBJECT
 public:
  explicit TCustomFormatEdit(QWidget* parent = nullptr);

 protected:
  QChar filterKey(QChar key) override;
  void textChange() override;
};

class TFormatEdit : public TCustomFormatEdit {
  Q_OBJECT
 public:
  using TCustomFormatEdit::TCustomFormatEdit;
};

// A whole-number edit. A new one shows "0", right-aligned.
class TCustomIntEdit : public TCustomKVEdit {
  Q_OBJECT
 public:
  explicit TCustomIntEdit(QWidget* parent = nullptr);

  // The last valid number the text held, or the last number written.
  int Value() const { return FValue; }
  // Shows the number and always raises OnChange, also when it is shown already.
  void setValue(int value);
  bool Beep() const { return FBeep; }
  void setBeep(bool on) { FBeep = on; }

 signals:
  // Raised with every beep this edit sounds (refused key, text that is no
  // number), whether or not the platform makes a sound.
  void Beeped(QObject* Sender);

 protected:
  QChar filterKey(QChar key) override;
  void textChange() override;
  void focusExit() override;

 private:
  QChar refuse();
  void stripLeadingZero(QChar key);

  bool FBeep = true;
  int FValue = 0;
  bool FKeyPending = false;  // a typed digit follows the text set by the filter
};

class TIntEdit : public TCustomIntEdit {
  Q_OBJECT
 public:
  using TCustomIntEdit::TCustomIntEdit;
};

}  // namespace velkaro
