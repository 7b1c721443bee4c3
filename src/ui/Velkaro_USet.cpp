// The Set as the controls hold it: reading it for the engine and the set file,
// and putting values into the controls for Reset and LoadSet, with the change
// events the controls raise.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "controls/KVEdit.h"
#include "controls/UpDownEx.h"
#include "ui/ModalDialogs.h"
#include "ui/Velkaro_U.h"

namespace velkaro {

TRenameSet TForm1::CurrentSet() const {
  TRenameSet set;
  set.InsertSpace = InsertSpace->Position();
  set.LoescheAnfang = LoescheAnfang->Position();
  set.LoescheEnde = LoescheEnde->Position();
  set.ChangeNum = ChangeNum->Position();
  set.ChangeTime = ChangeTime->Position();
  set.KillAnfang = KillAnfang->text().toStdString();
  set.KillEnde = KillEnde->text().toStdString();
  set.KillChar = KillChar->text().toStdString();
  set.ER = ER->text().toStdString();
  set.DU = DU->text().toStdString();
  set.Trennen = Trennen->isChecked();
  set.gross = gross->isChecked();
  set.Upper = Upper->isChecked();
  set.AutoVerzeichnis = AutoVerzeichnis->isChecked();
  set.AutoNum = AutoNum->isChecked();
  set.AutoUpdate = AutoUpdate->isChecked();
  set.AutoDel = AutoDel->isChecked();
  set.Tauschen = Tauschen->isChecked();
  set.Umbenennen = Umbenennen->isChecked();
  return set;
}

// Texts and boxes raise their change events where the value changes; the
// up-downs take their positions silently.
void TForm1::putSetIntoControls(const TRenameSet& set) {
  const auto number = [](TUpDownEx* upDown, std::int16_t value, const TFieldRange& range) {
    upDown->setPosition(ClampToRange(value, range));
  };
  number(InsertSpace, set.InsertSpace, kInsertSpaceRange);
  number(LoescheAnfang, set.LoescheAnfang, kLoescheAnfangRange);
  number(LoescheEnde, set.LoescheEnde, kLoescheEndeRange);
  number(ChangeNum, set.ChangeNum, kChangeNumRange);
  number(ChangeTime, set.ChangeTime, kChangeTimeRange);
  const auto text = [](QLineEdit* edit, const std::string& value) { edit->setText(QString::fromStdString(value)); };
  text(KillAnfang, set.KillAnfang);
  text(KillEnde, set.KillEnde);
  text(KillChar, set.KillChar);
  text(ER, set.ER);
  text(DU, set.DU);
  Trennen->setChecked(set.Trennen);
  gross->setChecked(set.gross);
  Upper->setChecked(set.Upper);
  AutoVerzeichnis->setChecked(set.AutoVerzeichnis);
  AutoNum->setChecked(set.AutoNum);
  AutoUpdate->setChecked(set.AutoUpdate);
  AutoDel->setChecked(set.AutoDel);
  Tauschen->setChecked(set.Tauschen);
  Umbenennen->setChecked(set.Umbenennen);
}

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

TUpDownEx* TForm1::numberControl(TSetField field) const {
  switch (field) {
    case TSetField::InsertSpace: return InsertSpace;
    case TSetField::LoescheAnfang: return LoescheAnfang;
    case TSetField::ChangeNum: return ChangeNum;
    case TSetField::ChangeTime: return ChangeTime;
    default: return nullptr;
  }
}

QLineEdit* TForm1::textControl(TSetField field) const {
  switch (field) {
    case TSetField::KillAnfang: return KillAnfang;
    case TSetField::KillEnde: return KillEnde;
    case TSetField::KillChar: return KillChar;
    case TSetField::ER: return ER;
    case TSetField::DU: return DU;
    default: return nullptr;
  }
}

QCheckBox* TForm1::flagControl(TSetField field) const {
  switch (field) {
    case TSetField::Trennen: return Trennen;
    case TSetField::gross: return gross;
    case TSetField::Upper: return Upper;
    case TSetField::AutoVerzeichnis: return AutoVerzeichnis;
    case TSetField::AutoNum: return AutoNum;
    case TSetField::AutoUpdate: return AutoUpdate;
    case TSetField::AutoDel: return AutoDel;
    case TSetField::Tauschen: return Tauschen;
    case TSetField::Umbenennen: return Umbenennen;
    default: return nullptr;
  }
}

// --- LoadSet's view of the window ---------------------------------------------------

void TForm1::TSetTarget::BeginLoad() { form_.FUpdateListBeforeLoad = form_.UpdateList->isEnabled(); }

void TForm1::TSetTarget::Reset() { form_.BClick(form_.Reset); }

void TForm1::TSetTarget::AssignNumber(TSetField field, std::int16_t value) {
  static constexpr struct {
    TSetField field;
    TFieldRange range;
  } kRanges[] = {{TSetField::InsertSpace, kInsertSpaceRange},
                 {TSetField::LoescheAnfang, kLoescheAnfangRange},
                 {TSetField::ChangeNum, kChangeNumRange},
                 {TSetField::ChangeTime, kChangeTimeRange}};
  for (const auto& r : kRanges) {
    if (r.field == field) form_.numberControl(field)->setPosition(ClampToRange(value, r.range));
  }
}

void TForm1::TSetTarget::AssignText(TSetField field, const std::string& value) {
  if (QLineEdit* edit = form_.textControl(field)) edit->setText(QString::fromStdString(value));
}

void TForm1::TSetTarget::AssignFlag(TSetField field, bool value) {
  if (QCheckBox* box = form_.flagControl(field)) box->setChecked(value);
}

void TForm1::TSetTarget::FinishLoad() {
  form_.setTimerFromChangeTime();
  form_.UpdateList->setEnabled(form_.FUpdateListBeforeLoad);
}

}  // namespace velkaro
