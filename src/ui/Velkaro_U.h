#pragma once
// The main window: every control of the Set, the command buttons, the tool
// strip, the file list and the status bar; the program's start and shutdown;
// and the one command handler BClick that every click and change reaches.
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "files/ClashMarks.h"
#include "files/EntryList.h"
#include "persist/ProgramFolder.h"
#include "persist/SetFile.h"
#include "ui/ProgressWindow.h"
#include "ui/CommandTags.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace velkaro {

// The tool tip of "weitere Regeln ..." while none of them is on.
inline constexpr const char* kMoreRulesOffHint = "Weitere Regeln: keine an";
// Its caption's colour while any of them is on.
inline constexpr Qt::GlobalColor kMoreRulesOnColor = Qt::darkRed;

class IModalDialogs;
class TEntryListModel;
class TEntryListView;
class TFehler;
class TFormatEdit;
class TIntEdit;
class TKVStatusBar;
class TLabel3D;
class TMoreRulesDlg;
class TProgressDlg;
class TRenameDlg;
class TUpDownEx;
struct TApplyOutcome;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // exeDir is the folder of the program's files: "Standard.flt" and the
  // settings file live there (ProgramFilesFolder). dialogs answers every question that needs a person.
  TForm1(const std::string& exeDir, IModalDialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // The rest of the start, in order: placement on the screen, the settings
  // file, the remembered folder (or folder, given on the command line),
  // "Standard.flt". The caller shows the window.
  void Start(const std::optional<std::string>& folder = std::nullopt);

  // --- Handlers ----------------------------------------------------------------
  // The one command handler; only the sender's "Tag" property is read.
  void BClick(QObject* Sender);
  void ChangeUpDown(QObject* Sender, std::int16_t Position);
  // A key released anywhere in the window (before the focused control sees it).
  void FormKeyUp(int Key, Qt::KeyboardModifiers Shift);
  void LVSelectItem(const TNameEntry* Item, bool Selected);
  void LVDblClick();
  void LVColumnClick(int Column);
  // Saves the default Set and the settings; never refuses the close.
  void FormCloseQuery();

  // --- State -------------------------------------------------------------------
  const std::string& FExeDir() const { return FExeDirValue; }
  // The folder browser's SelectedPath: the folder listed last, as chosen.
  const std::string& SelectedPath() const { return FSelectedPath; }
  TEntryList& List() { return FList; }
  // The Set as the controls hold it.
  TRenameSet CurrentSet() const;
  TFehler& ErrorDialog() { return *FFehler; }
  TRenameDlg& SeriesDialog() { return *FRenameDlg; }
  TMoreRulesDlg& MoreRulesDialog() { return *FMoreRulesDlg; }
  TProgressDlg& ProgressDialog() { return *FProgressDlg; }
  // When long batches show the progress window and long listings and
  // previews their progress in the status bar (tests make it show at once).
  void SetProgressPacing(TProgressPacing pacing) {
    FProgressPacing = pacing;
    FBusyAfterMs = pacing.ShowAfterMs;
  }
  TEntryListModel& ListModel() { return *FModel; }

  // --- Controls (named as the program's vocabulary has them) -------------------
  TLabel3D *Label3D12, *Label3D3, *Label3D14, *Label3D15, *Label3D4, *Label3D5, *Label3D1, *Label3D2;
  TIntEdit *InsertSpaceE, *FE01, *IntEdit1, *AutoNumDigit, *AutoUpdateTime;
  TUpDownEx *InsertSpace, *LoescheAnfang, *LoescheEnde, *ChangeNum, *ChangeTime;
  QLineEdit *KillAnfang, *KillEnde, *KillChar;
  TFormatEdit *ER, *DU;
  QFrame* Bevel1;
  QCheckBox *Trennen, *gross, *Upper, *AutoVerzeichnis, *Tauschen, *AutoNum, *AutoUpdate, *AutoDel,
      *Umbenennen;
  TLabel3D *Label3D6, *Label3D7, *Label3D8, *Label3D11, *Label3D17, *Label3D10, *Label3D9, *Label3D13,
      *Label3D16;
  QPushButton *Aktion, *Verzeichnisse, *RenameFiles, *Laden, *Speichern, *Reset;
  QWidget *Panel1, *TB;
  QToolButton *Dir, *UpdateList, *WahlAlle, *WahlMark, *AbwahlAlle, *AbwahlMark, *EntfList, *Rueckgaengig,
      *Wiederherstellen, *WeitereRegeln;
  TEntryListView* LV;
  TKVStatusBar* KVS;
  TLabel3D *L1, *ListAnzahl, *MarkAnzahl, *KonfliktAnzahl;
  QTimer* Timer1;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Construction (Velkaro_ULayout.cpp).
  void FormCreate();
  void createRuleInputs();
  void createOptions();
  void createCommandButtons();
  void createToolStrip();
  void createList();
  void createStatusBar();
  void connectHandlers();
  void connectFieldControls();
  void layoutBottomStack();
  void layoutStatusFields();
  void showPath();

  // Commands (Velkaro_UCommands.cpp).
  void closingStep();
  void runBatch(const std::function<void()>& command);
  void previewRun();
  void resetCommand();
  void applyCommand();
  void loadCommand();
  void saveCommand();
  void foldersCommand();
  void seriesCommand();
  void staleCommand();
  void checkMarkToggled();
  void toggleOptionBox(TCommandTag tag);
  void folderCommand();
  void checkCommand(TCommandTag tag);
  void removeCommand();
  void undoCommand();
  void redoCommand();
  // The rules beside the Set (Velkaro_UMoreRules.cpp): the dialog, what a
  // change of it does, and the button that shows whether any is on.
  void moreRulesCommand();
  void moreRulesChanged();
  void putMoreRules(const TMoreRules& rules);
  void showMoreRulesState();
  // After an undo or a redo: the folder listed anew, its preview stale.
  void showFolderAfterUndo();
  // True when another batch held the folder: then it says so and nothing was done.
  bool reportedBusy(const TApplyOutcome& outcome);
  // The clash marks of the preview on screen, worked out anew against the
  // folder as it stands.
  void markClashes();
  // The clash marks of the last preview: the rows' colours and the status count.
  void showClashes(std::size_t count);
  // The batch hooks: the folder's undo journal.
  std::string journalFolder() const;
  // "Rückgängig" and "Wiederherstellen" by the folder's history.
  void updateUndoButtons();
  // Whether an editable text has the focus: the undo keys are then its own.
  bool editableTextHasFocus() const;
  void listFolder();
  void setEntryCount();
  bool isFirstKeyDelivery(QObject* watched, QEvent* event);

  // The Set and its controls (Velkaro_USet.cpp). LoadSet reaches the
  // controls through FSetTarget, which forwards to these.
  class TSetTarget final : public ISetTarget {
   public:
    explicit TSetTarget(TForm1& form) : form_(form) {}
    void BeginLoad() override;
    void Reset() override;
    void AssignNumber(TSetField field, std::int16_t value) override;
    void AssignText(TSetField field, const std::string& value) override;
    void AssignFlag(TSetField field, bool value) override;
    void AssignMoreRules(const TMoreRules& rules) override;
    void FinishLoad() override;

   private:
    TForm1& form_;
  };
  // LoadSet with its failure in a message box; false after a failure.
  bool loadSetFile(const std::string& path);
  // Each field's control by its row in kSetFields, found once the controls exist.
  void findFieldControls();
  TUpDownEx* numberControl(TSetField field) const;
  QLineEdit* textControl(TSetField field) const;
  QCheckBox* flagControl(TSetField field) const;
  void putSetIntoControls(const TRenameSet& set);
  void putNumber(TSetField field, std::int16_t value);
  void putText(TSetField field, const std::string& value);
  void putFlag(TSetField field, bool value);
  void setTimerFromChangeTime();
  std::string standardSetPath() const;
  std::string settingsPath() const;

  IModalDialogs& FDialogs;
  std::string FExeDirValue;
  std::string FSelectedPath;
  TEntryList FList;
  TClashMarkState FMarkState;  // the marks' tables, kept between previews
  TEntryListModel* FModel = nullptr;
  std::unique_ptr<TFehler> FFehler;
  std::unique_ptr<TRenameDlg> FRenameDlg;
  std::unique_ptr<TMoreRulesDlg> FMoreRulesDlg;
  std::unique_ptr<TProgressDlg> FProgressDlg;  // shown by long batches
  TProgressPacing FProgressPacing;
  QToolButton* FToolStripMore = nullptr;  // "»": the tool buttons a narrow window has no room for
  int FBusyAfterMs = TProgressPacing{}.ShowAfterMs;  // listing and preview
  TSetTarget FSetTarget{*this};
  std::array<QWidget*, kSetFieldCount> FFieldControls{};
  // Each option label's box, by the label's tag; filled where the labels are made.
  std::array<QCheckBox*, kOptionLabelCount> FOptionLabelBoxes{};
  bool FUpdateListBeforeLoad = false;
  bool FBatchRunning = false;   // an apply, folders or series command is running
  bool FPreviewPending = false; // the timer fired meanwhile
  // The key event last handed to FormKeyUp and who got it first: the same
  // event climbing to the parents is not handled again.
  const QEvent* FKeyEvent = nullptr;
  QPointer<QWidget> FKeyReceiver;
};

}  // namespace velkaro
