#pragma once
// The series dialog: renames the checked files as a numbered series after a
// template ("#" the running number, "*" the old name, "<Aufnahme>" and the
// other placeholders a value from each file), showing each old name beside the
// new one it would get. The files' values are read in the background, each
// file once per size and modification time, and the rows fill as they arrive.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QElapsedTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/ApplyChanges.h"  // TSeriesRow
#include "meta/FactCache.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeView;

namespace velkaro {

class TBackgroundRead;
class TIntEdit;
class TLabel3D;
class TProgressDlg;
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
  // Per row after ApplyTemplate: "Kein Wert für <Kamera>" or empty; the row's tool tip.
  const std::vector<std::string>& Missing() const { return FMissing; }

  // --- Template and start number ---------------------------------------------
  // Vorlage's text as bytes. Setting it raises no change.
  std::string TemplateText() const { return FTemplate; }
  void SetTemplateText(const std::string& text);
  std::int32_t FStartNumber() const { return FStart; }
  // FStartNumber and EAnfang get the number; EAnfang's change recomputes the rows.
  void SetStartNumber(std::int32_t number);
  // Fills every row's new name from the template text and FStartNumber; starts
  // reading the files' values when the template or the order needs them.
  void ApplyTemplate();

  // --- "nach Aufnahmezeit nummerieren" ----------------------------------------
  bool ByDate() const;
  void SetByDate(bool on);  // raises the box's change, which recomputes the rows
  // Whether values are still being read; files read so far, of how many.
  bool Reading() const;
  const TFactCache& Cache() const { return FCache; }
  // How long a read may take before the progress window covers it.
  void SetProgressAfterMs(int ms) { FProgressAfterMs = ms; }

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
  QCheckBox* NachAufnahmezeit() const { return FNachAufnahmezeit; }
  QToolButton* Platzhalter() const { return FPlatzhalter; }
  QMenu* PlatzhalterMenu() const { return FPlatzhalterMenu; }
  TProgressDlg* ReadProgress() const { return FReadProgress; }
  QTreeView* LV() const { return FLV; }
  QPushButton* Button1() const { return FButton1; }
  QPushButton* Button2() const { return FButton2; }
  TLabel3D* Label3D3() const { return FLabel3D3; }
  TLabel3D* Label3D4() const { return FLabel3D4; }

 protected:
  void paintEvent(QPaintEvent* event) override;  // FormPaint
  void resizeEvent(QResizeEvent* event) override;
  void accept() override;  // waits for the values still being read
  void done(int result) override;

 private:
  void createLabels();
  void createInputs();
  void createList();
  void createButtons();
  void layoutControls();
  void createPlaceholderMenu();
  void showTemplate(const QString& text);
  void insertPlaceholder(const QString& text);
  void startReading();
  void stopReading();
  void readTick();

  void VorlageChange();
  void EAnfangChange();
  void AnfangChange(std::int16_t Position);

  std::vector<TSeriesRow> FRows;
  std::vector<TClash> FMarks;
  std::vector<std::string> FMissing;
  TFactCache FCache;
  std::unique_ptr<TBackgroundRead> FRead;
  std::size_t FReadShown = 0;  // rows whose values the new names already hold
  QElapsedTimer FReadClock;
  QTimer* FReadTimer = nullptr;
  TProgressDlg* FReadProgress = nullptr;
  int FProgressAfterMs = 500;
  bool FAcceptWhenRead = false;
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
  QCheckBox* FNachAufnahmezeit = nullptr;
  QToolButton* FPlatzhalter = nullptr;
  QMenu* FPlatzhalterMenu = nullptr;
  QTreeView* FLV = nullptr;
  TSeriesRowModel* FModel = nullptr;
  QPushButton* FButton1 = nullptr;
  QPushButton* FButton2 = nullptr;
};

}  // namespace velkaro
