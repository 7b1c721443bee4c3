#pragma once
// The series dialog: renames the checked files as a numbered series after a
// template ("#" the running number, "*" the old name), showing each old name
// beside the new one it would get.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

#include "files/ApplyChanges.h"  // TSeriesRow

class QComboBox;
class QFrame;
class QPushButton;
class QTreeView;

namespace velkaro {

class TIntEdit;
class TLabel3D;
class TUpDownEx;
class TSeriesRowModel;

// Where the dialog goes over a main window with the given outer rectangle:
// centred as if the dialog were 508 x 474, halves truncated toward zero.
QPoint SeriesDialogPosition(const QRect& mainWindowFrame);

class TRenameDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TRenameDlg(QWidget* parent = nullptr);
  ~TRenameDlg() override;

  // --- Rows ------------------------------------------------------------------
  // Rows: "Alter Name", "Neuer Name" and the main-list entry each stands for.
  // Replaces all rows in one go; new names stay as given until ApplyTemplate.
  void SetRows(std::vector<TSeriesRow> rows);
  const std::vector<TSeriesRow>& Rows() const { return FRows; }
  // The folder the rows' files are in: ApplyTemplate marks the rows that would
  // clash in it, as the main list marks its rows. Empty: no marks.
  void SetFolder(const std::string& folder) { FFolder = folder; }
  // One per row after ApplyTemplate.
  const std::vector<TClash>& Marks() const { return FMarks; }

  // --- Template and start number ---------------------------------------------
  // Vorlage's text as bytes. Setting it raises no change.
  std::string TemplateText() const { return FTemplate; }
  void SetTemplateText(const std::string& text);
  std::int32_t FStartNumber() const { return FStart; }
  // FStartNumber and EAnfang get the number; EAnfang's change recomputes the rows.
  void SetStartNumber(std::int32_t number);
  // Fills every row's new name from the template text and FStartNumber.
  void ApplyTemplate();

  // --- Template history (Vorlage's drop-down) --------------------------------
  void SetTemplateHistory(const std::vector<std::string>& history);
  std::vector<std::string> TemplateHistory() const;
  // Appended as it is: duplicates and empty strings too.
  void AppendTemplate(const std::string& text);

  // Moves the dialog over the middle of mainWindow (its outer rectangle),
  // kept whole on mainWindow's screen.
  void PlaceOver(const QWidget& mainWindow);

  // --- Controls, for the window's tests --------------------------------------
  QComboBox* Vorlage() const { return FVorlage; }
  TIntEdit* EAnfang() const { return FEAnfang; }
  TUpDownEx* Anfang() const { return FAnfang; }
  QTreeView* LV() const { return FLV; }
  QPushButton* Button1() const { return FButton1; }
  QPushButton* Button2() const { return FButton2; }
  TLabel3D* Label3D3() const { return FLabel3D3; }
  TLabel3D* Label3D4() const { return FLabel3D4; }

 protected:
  void paintEvent(QPaintEvent* event) override;  // FormPaint
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createLabels();
  void createInputs();
  void createList();
  void createButtons();
  void layoutControls();
  void showTemplate(const QString& text);

  void VorlageChange();
  void EAnfangChange();
  void AnfangChange(std::int16_t Position);

  std::vector<TSeriesRow> FRows;
  std::vector<TClash> FMarks;
  std::string FFolder;
  std::string FTemplate;
  std::int32_t FStart = 1;

  QFrame* FBevel1 = nullptr;
  TLabel3D* FLabel3D3 = nullptr;
  TLabel3D* FLabel3D4 = nullptr;
  TLabel3D* FLabel3D1 = nullptr;
  TLabel3D* FLabel3D2 = nullptr;
  QComboBox* FVorlage = nullptr;
  TIntEdit* FEAnfang = nullptr;
  TUpDownEx* FAnfang = nullptr;
  QTreeView* FLV = nullptr;
  TSeriesRowModel* FModel = nullptr;
  QPushButton* FButton1 = nullptr;
  QPushButton* FButton2 = nullptr;
};

}  // namespace velkaro
