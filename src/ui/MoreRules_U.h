#pragma once
// The dialog "Weitere Regeln": the replacement rows as an editable table
// (add, remove, up, down), the three switches and natural order. It stays
// open beside the main window; every change is announced at once, so the
// preview follows as it does for the Set's own controls.
#include <QDialog>
#include <vector>

#include "engine/MoreRules.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace velkaro {

class TMoreRulesDlg : public QDialog {
  Q_OBJECT
 public:
  // The table's columns.
  enum TColumn { colFind, colReplace, colRegular, colMatchCase, colNote, kColumnCount };

  explicit TMoreRulesDlg(QWidget* parent = nullptr);

  // What the dialog holds. Putting values in announces nothing.
  TMoreRules Rules() const;
  void SetRules(const TMoreRules& rules);
  bool NaturalOrder() const;
  void SetNaturalOrder(bool natural);

  // Per row, whether the last preview's match limit stopped it; shown in the
  // row's note where its pattern compiles.
  void ShowFailedRows(const std::vector<bool>& failed);

  // The note beside a row for a row whose match limit stopped it.
  static constexpr const char* kFailedText = "abgebrochen: zu viele Suchschritte, Name bleibt";

  QTableWidget* Table;
  QPushButton *Add, *Remove, *Up, *Down, *Close;
  QCheckBox *SpellOutUmlauts, *Latin, *AllLetters, *Natural;

 signals:
  // The rules or natural order changed by the user.
  void Changed();

 private:
  void addRow(const TReplaceRow& row);
  void moveCurrentRow(int by);
  void refreshNotes();
  void changed();

  std::vector<bool> failed_;
  bool filling_ = false;  // values put in by code announce nothing
};

}  // namespace velkaro
