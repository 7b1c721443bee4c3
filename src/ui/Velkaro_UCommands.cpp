// The commands: BClick dispatching on the sender's tag, the closing step after
// every run, the keys, the up-downs, the timer and the list's own events.
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "controls/Label3D.h"
#include "controls/UpDownEx.h"
#include "engine/NamePipeline.h"
#include "files/ApplyChanges.h"
#include "files/ClashMarks.h"
#include "files/UndoBatch.h"
#include "files/UndoJournal.h"
#include "persist/ProgramFolder.h"
#include "platform/Path.h"
#include "platform/FileExists.h"
#include "ui/CommandTags.h"
#include "ui/BusyIndicator.h"
#include "ui/EntryListView.h"
#include "ui/Fehler_U.h"
#include "ui/ModalDialogs.h"
#include "ui/MoreRules_U.h"
#include "ui/ProgressWindow.h"
#include "ui/Rename_U.h"
#include "ui/SeriesCommand.h"
#include "ui/Velkaro_U.h"

namespace velkaro {

void TForm1::BClick(QObject* Sender) {
  const TCommandTag tag = TagOf(Sender);
  if (IsOptionLabel(tag)) {
    toggleOptionBox(tag);
    closingStep();
    return;
  }
  switch (tag) {
    case TCommandTag::Reset: resetCommand(); break;
    case TCommandTag::Apply: runBatch([this] { applyCommand(); }); break;
    case TCommandTag::Load: loadCommand(); return;  // runs its own closing step (not after a failure)
    case TCommandTag::Save: saveCommand(); return;
    case TCommandTag::Folders: runBatch([this] { foldersCommand(); }); break;
    case TCommandTag::Series: runBatch([this] { seriesCommand(); }); break;
    case TCommandTag::Stale: staleCommand(); break;
    case TCommandTag::Dir: folderCommand(); break;
    case TCommandTag::Preview:
      if (FBatchRunning) {
        FPreviewPending = true;  // see runBatch
      } else {
        previewRun();
      }
      break;
    case TCommandTag::CheckAll:
    case TCommandTag::CheckSelected:
    case TCommandTag::UncheckAll:
    case TCommandTag::UncheckSelected: checkCommand(tag); break;
    case TCommandTag::RemoveSelected: removeCommand(); break;
    case TCommandTag::Undo: runBatch([this] { undoCommand(); }); break;
    case TCommandTag::Redo: runBatch([this] { redoCommand(); }); break;
    case TCommandTag::MoreRules: moreRulesCommand(); break;
    default: break;
  }
  closingStep();
}

// While a batch on disk waits in the error or series dialog, the timer can
// still fire. Its preview would give the entries not yet handled other
// targets than the ones shown when the user started the batch, so it is
// held back and runs when the batch is done. The marks stay with each
// command: they describe the preview on screen, which a cancelled dialog
// leaves standing.
void TForm1::runBatch(const std::function<void()>& command) {
  FBatchRunning = true;
  command();
  FBatchRunning = false;
  updateUndoButtons();
  if (FPreviewPending) {
    FPreviewPending = false;
    previewRun();
  }
}

void TForm1::closingStep() {
  RenameFiles->setEnabled(FList.FMarkCount() > 0);
  setEntryCount();
  MarkAnzahl->setCaption(QString::number(FList.FMarkCount()) + QStringLiteral(" Datei(en) markiert."));
  layoutStatusFields();
}

void TForm1::setEntryCount() {
  ListAnzahl->setCaption(QString::number(FList.Count()) + QStringLiteral(" Einträge"));
  layoutStatusFields();
}

void TForm1::previewRun() {
  Timer1->stop();
  const TRenameSet set = CurrentSet();
  bool anyChecked = false;
  {
    TBusyIndicator busy(*L1, QStringLiteral("Vorschau: %1 von %2 Dateien ..."), FBusyAfterMs);
    anyChecked = FList.BuildPreview(set, FSelectedPath, &busy);
    if (busy.Shown()) showPath();
  }
  FMoreRulesDlg->ShowFailedRows(FList.FailedRows());
  markClashes();
  if (anyChecked) {
    UpdateList->setEnabled(false);
    Aktion->setEnabled(true);
    Verzeichnisse->setEnabled(AutoVerzeichnis->isChecked());
  }
}

void TForm1::resetCommand() {
  Aktion->setEnabled(false);
  Verzeichnisse->setEnabled(false);
  {
    TEntryListBatch batch(FList);
    FList.ClearSelection();
    FList.UncheckAll();
  }
  TRenameSet set = CurrentSet();
  ResetSet(set);
  putSetIntoControls(set);  // every text and box that changes raises its own tag 200
  putMoreRules({});
  setTimerFromChangeTime();
  previewRun();
}

// Busy, nothing was done: the preview stands and can be applied once the
// other batch is done. Otherwise the marks judge the names the batch left.
void TForm1::applyCommand() {
  TProgressWindow progress(*FProgressDlg, QStringLiteral("Umbenennen …"), FProgressPacing);
  TUndoJournal journal(journalFolder(), IncludeTrailingDelimiter(FSelectedPath));
  const TApplyOutcome outcome =
      ApplyChanges(FList, FSelectedPath, CurrentSet(), *FFehler, {.Progress = &progress, .Journal = &journal});
  if (reportedBusy(outcome)) return;
  Verzeichnisse->setEnabled(false);
  Aktion->setEnabled(false);
  markClashes();
}

void TForm1::loadCommand() {
  const std::optional<QString> path = FDialogs.OpenSetFile(this);
  if (path && !loadSetFile(path->toStdString())) return;  // the message box ends the run
  closingStep();
}

void TForm1::saveCommand() {
  const std::optional<QString> path = FDialogs.SaveSetFile(this);
  if (path) {
    try {
      SaveSet(path->toStdString(), CurrentSet(), FList.MoreRules());
    } catch (const std::exception& e) {
      FDialogs.ShowMessage(this, QString::fromUtf8(e.what()));
      return;
    }
  }
  closingStep();
}

void TForm1::foldersCommand() {
  TProgressWindow progress(*FProgressDlg, QStringLiteral("Verzeichnisse anlegen …"), FProgressPacing);
  TUndoJournal journal(journalFolder(), IncludeTrailingDelimiter(FSelectedPath));
  const TApplyOutcome outcome =
      CreateTargetFolders(FList, CurrentSet(), *FFehler, {.Progress = &progress, .Journal = &journal});
  if (reportedBusy(outcome)) return;
  Verzeichnisse->setEnabled(false);
  Aktion->setEnabled(false);
  markClashes();
}

void TForm1::seriesCommand() {
  TUndoJournal journal(journalFolder(), IncludeTrailingDelimiter(FSelectedPath));
  RunSeriesCommand(*FRenameDlg, FList, FSelectedPath, *FFehler, FDialogs, this, [this] { previewRun(); },
                   FProgressDlg.get(), FProgressPacing, &journal);
}

void TForm1::undoCommand() {
  TProgressWindow progress(*FProgressDlg, QStringLiteral("Rückgängig …"), FProgressPacing);
  const TApplyOutcome outcome =
      UndoLastBatch(journalFolder(), IncludeTrailingDelimiter(FSelectedPath), *FFehler, {.Progress = &progress});
  if (!reportedBusy(outcome)) showFolderAfterUndo();
}

void TForm1::redoCommand() {
  TProgressWindow progress(*FProgressDlg, QStringLiteral("Wiederherstellen …"), FProgressPacing);
  const TApplyOutcome outcome =
      RedoLastUndo(journalFolder(), IncludeTrailingDelimiter(FSelectedPath), *FFehler, {.Progress = &progress});
  if (!reportedBusy(outcome)) showFolderAfterUndo();
}

// The list shows the folder as it is, as after a new listing.
void TForm1::showFolderAfterUndo() {
  listFolder();
  staleCommand();  // a listed folder waits for its preview, as after choosing it
  setEntryCount();
  if (AutoUpdate->isChecked()) previewRun();
}

bool TForm1::reportedBusy(const TApplyOutcome& outcome) {
  if (outcome.Busy) FDialogs.ShowMessage(this, QString::fromUtf8(kBatchBusyText));
  return outcome.Busy;
}

// The journals live beside the settings file; the folder is made on first
// use, as the saves make it.
std::string TForm1::journalFolder() const {
  CreateProgramFilesFolder(FExeDirValue);
  return FExeDirValue;
}

void TForm1::updateUndoButtons() {
  const std::string folder = IncludeTrailingDelimiter(FSelectedPath);
  Rueckgaengig->setEnabled(!FSelectedPath.empty() && CanUndo(FExeDirValue, folder));
  Wiederherstellen->setEnabled(!FSelectedPath.empty() && CanRedo(FExeDirValue, folder));
}

void TForm1::markClashes() {
  showClashes(MarkClashes(FList, FSelectedPath, AutoVerzeichnis->isChecked(), &FMarkState));
}

void TForm1::showClashes(std::size_t count) {
  KonfliktAnzahl->setVisible(count > 0);
  if (count > 0) KonfliktAnzahl->setCaption(QString::number(count) + QStringLiteral(" Zeile(n) mit Konflikt"));
  layoutStatusFields();
}

void TForm1::staleCommand() {
  UpdateList->setEnabled(true);
  if (AutoUpdate->isChecked()) Timer1->start();  // restarts a running delay from now
}

// A row checked or unchecked by double click or by its own box: the last
// preview no longer covers exactly the checked rows, so the two apply commands
// wait for the next one, as after the check commands; the preview is stale.
void TForm1::checkMarkToggled() {
  Aktion->setEnabled(false);
  Verzeichnisse->setEnabled(false);
  BClick(LV);
}

void TForm1::toggleOptionBox(TCommandTag tag) {
  QCheckBox* box = FOptionLabelBoxes[OptionLabelIndex(tag)];
  box->setChecked(!box->isChecked());
}

void TForm1::folderCommand() {
  const std::optional<QString> chosen = FDialogs.BrowseForFolder(this, QString::fromStdString(FSelectedPath));
  if (!chosen || chosen->isEmpty()) return;
  FSelectedPath = chosen->toStdString();
  showPath();
  listFolder();
  updateUndoButtons();
  BClick(LV);
  setEntryCount();
  if (AutoUpdate->isChecked()) previewRun();
}

void TForm1::listFolder() {
  // A cycle a killed batch left half way goes back first, so that none of its
  // files stays hidden under a temporary name.
  if (!FSelectedPath.empty()) RepairInterruptedBatch(FExeDirValue, IncludeTrailingDelimiter(FSelectedPath));
  {
    TEntryListBatch batch(FList);
    TBusyIndicator busy(*L1, QStringLiteral("%1 Dateien gelesen ..."), FBusyAfterMs);
    FList.ScanFolder(FSelectedPath, &busy);
    if (busy.Shown()) showPath();
  }
  showClashes(0);
  LV->FitColumns();
  UpdateList->setEnabled(false);
  Aktion->setEnabled(false);
  Verzeichnisse->setEnabled(false);
  WahlAlle->setEnabled(true);
  AbwahlAlle->setEnabled(true);
}

void TForm1::checkCommand(TCommandTag tag) {
  Aktion->setEnabled(false);
  Verzeichnisse->setEnabled(false);
  {
    TEntryListBatch batch(FList);
    switch (tag) {
      case TCommandTag::CheckAll: FList.CheckAll(); break;
      case TCommandTag::CheckSelected: FList.CheckSelected(); break;
      case TCommandTag::UncheckAll: FList.UncheckAll(); break;
      case TCommandTag::UncheckSelected: FList.UncheckSelected(); break;
      default: break;
    }
  }
  if (AutoUpdate->isChecked()) previewRun();
}

void TForm1::removeCommand() {
  {
    TEntryListBatch batch(FList);
    FList.RemoveSelected();
  }
  setEntryCount();
  UpdateList->setEnabled(false);
  const bool entriesLeft = !FList.Empty();
  WahlAlle->setEnabled(entriesLeft);
  AbwahlAlle->setEnabled(entriesLeft);
  bool anySelected = false;
  for (const auto& entry : FList.Entries()) anySelected = anySelected || entry->Selected;
  WahlMark->setEnabled(anySelected);
  AbwahlMark->setEnabled(anySelected);
  EntfList->setEnabled(anySelected);
}

// --- Keys, up-downs and the list's events ------------------------------------------

void TForm1::FormKeyUp(int Key, Qt::KeyboardModifiers Shift) {
  const Qt::KeyboardModifiers held = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (held == Qt::ControlModifier) {
    switch (Key) {
      case Qt::Key_L: BClick(Laden); break;
      case Qt::Key_S: BClick(Speichern); break;
      case Qt::Key_A:
        if (WahlAlle->isEnabled()) BClick(WahlAlle);
        break;
      case Qt::Key_Z:
        if (Rueckgaengig->isEnabled() && !editableTextHasFocus()) BClick(Rueckgaengig);
        break;
      case Qt::Key_Y:
        if (Wiederherstellen->isEnabled() && !editableTextHasFocus()) BClick(Wiederherstellen);
        break;
    }
  }
  if (held == (Qt::ControlModifier | Qt::ShiftModifier) && Key == Qt::Key_Z) {
    if (Wiederherstellen->isEnabled() && !editableTextHasFocus()) BClick(Wiederherstellen);
  }
  if (held == Qt::NoModifier) {
    switch (Key) {
      case Qt::Key_F2: BClick(Dir); break;
      case Qt::Key_F5:
        if (UpdateList->isEnabled()) BClick(UpdateList);
        break;
      case Qt::Key_F10: BClick(Reset); break;
    }
  }
}

// A text's own undo has just taken back the typing; the batch on disk must
// not go with it. Read-only texts (the numbers beside the up-downs) have no
// undo of their own.
bool TForm1::editableTextHasFocus() const {
  const QWidget* focused = focusWidget();
  if (const auto* edit = qobject_cast<const QLineEdit*>(focused)) return !edit->isReadOnly();
  if (const auto* combo = qobject_cast<const QComboBox*>(focused)) return combo->isEditable();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(focused)) return !spin->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(focused)) return !text->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focused)) return !plain->isReadOnly();
  return false;
}

void TForm1::ChangeUpDown(QObject*, std::int16_t) {
  setTimerFromChangeTime();
  BClick(LV);
}

void TForm1::LVSelectItem(const TNameEntry*, bool Selected) {
  // The list has made the entry FLastItem. This event never disables the
  // three selection commands; a deselection leaves them as they are.
  if (Selected) {
    WahlMark->setEnabled(true);
    AbwahlMark->setEnabled(true);
    EntfList->setEnabled(true);
  }
}

void TForm1::LVDblClick() {
  if (FList.FLastItem()) {
    FList.ToggleLastItem();
    checkMarkToggled();
  }
  RenameFiles->setEnabled(FList.FMarkCount() > 0);
}

void TForm1::LVColumnClick(int Column) {
  FList.SortByColumn(Column);
  LV->ShowSortOrder(FList.FSortColumn(), FList.FSortAscending());
}

}  // namespace velkaro
