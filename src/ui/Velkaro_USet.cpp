// The Set as the controls hold it: reading it for the engine and the set file,
// and putting values into the controls for Reset and LoadSet, with the change
// events the controls raise.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include "controls/KVEdit.h"
#include "controls/UpDownEx.h"
#include "engine/EntryText.h"
#include "ui/ModalDialogs.h"
#include "ui/Velkaro_U.h"

namespace velkaro {

TRenameSet TForm1::CurrentSet() const {
  TRenameSet set;
  for (const TSetFieldInfo& f : kSetFields) {
    switch (f.Kind) {
      case TFieldKind::Number: set.*f.Number = numberControl(f.Field)->Position(); break;
      case TFieldKind::Text: set.*f.Text = UpToNul(textControl(f.Field)->text().toStdString()); break;
      case TFieldKind::Flag: set.*f.Flag = flagControl(f.Field)->isChecked(); break;
    }
  }
  return set;
}

// Texts and boxes raise their change events where the value changes; the
// up-downs take their positions silently.
void TForm1::putSetIntoControls(const TRenameSet& set) {
  for (const TSetFieldInfo& f : kSetFields) {
    switch (f.Kind) {
      case TFieldKind::Number: putNumber(f.Field, set.*f.Number); break;
      case TFieldKind::Text: putText(f.Field, set.*f.Text); break;
      case TFieldKind::Flag: putFlag(f.Field, set.*f.Flag); break;
    }
  }
}

// A number from outside the field's range is clamped, as the up-down would.
void TForm1::putNumber(TSetField field, std::int16_t value) {
  numberControl(field)->setPosition(ClampToRange(value, SetFieldInfo(field).Range));
}

void TForm1::putText(TSetField field, const std::string& value) {
  textControl(field)->setText(QString::fromStdString(value));
}

void TForm1::putFlag(TSetField field, bool value) { flagControl(field)->setChecked(value); }

void TForm1::setTimerFromChangeTime() { Timer1->setInterval(ChangeTime->Position()); }

bool TForm1::loadSetFile(const std::string& path) {
  try {
    LoadSet(path, FSetTarget);
  } catch (const std::exception& e) {
    FDialogs.ShowMessage(this, QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

// Each field's control bears the field's name and is of the class its kind
// needs; a control missing from the window stops the window being built.
void TForm1::findFieldControls() {
  for (const TSetFieldInfo& f : kSetFields) {
    const QString name = QString::fromLatin1(f.Name);
    constexpr auto direct = Qt::FindDirectChildrenOnly;
    QWidget* control = f.Kind == TFieldKind::Number ? static_cast<QWidget*>(findChild<TUpDownEx*>(name, direct))
                       : f.Kind == TFieldKind::Text ? static_cast<QWidget*>(findChild<QLineEdit*>(name, direct))
                                                    : static_cast<QWidget*>(findChild<QCheckBox*>(name, direct));
    if (!control) throw std::logic_error(std::string("the main window has no control for the field ") + f.Name);
    FFieldControls[static_cast<std::size_t>(f.Field)] = control;
  }
}

TUpDownEx* TForm1::numberControl(TSetField field) const {
  return static_cast<TUpDownEx*>(FFieldControls[static_cast<std::size_t>(field)]);
}

QLineEdit* TForm1::textControl(TSetField field) const {
  return static_cast<QLineEdit*>(FFieldControls[static_cast<std::size_t>(field)]);
}

QCheckBox* TForm1::flagControl(TSetField field) const {
  return static_cast<QCheckBox*>(FFieldControls[static_cast<std::size_t>(field)]);
}

// --- LoadSet's view of the window ---------------------------------------------------

void TForm1::TSetTarget::BeginLoad() { form_.FUpdateListBeforeLoad = form_.UpdateList->isEnabled(); }

void TForm1::TSetTarget::Reset() { form_.BClick(form_.Reset); }

void TForm1::TSetTarget::AssignNumber(TSetField field, std::int16_t value) { form_.putNumber(field, value); }

void TForm1::TSetTarget::AssignText(TSetField field, const std::string& value) { form_.putText(field, value); }

void TForm1::TSetTarget::AssignFlag(TSetField field, bool value) { form_.putFlag(field, value); }

void TForm1::TSetTarget::AssignMoreRules(const TMoreRules& rules) { form_.putMoreRules(rules); }

void TForm1::TSetTarget::FinishLoad() {
  form_.setTimerFromChangeTime();
  form_.UpdateList->setEnabled(form_.FUpdateListBeforeLoad);
}

}  // namespace velkaro
