#pragma once
// The main window's side of "Serien umbenennen": fill the series dialog from the
// checked entries, propose a template, let the user confirm, then rename.
#include <functional>
#include <string>

#include "ui/ProgressWindow.h"

class QWidget;

namespace velkaro {

class TEntryList;
class TProgressDlg;
class TUndoJournal;
class TRenameDlg;
class IFileErrorReporter;
class IModalDialogs;

// Runs the whole command. folder is the current folder (the listed one).
// The dialog is placed over mainWindow; a start number that does not fit goes to
// dialogs.ShowMessage and the dialog stays closed. On OK the template joins the
// dialog's history, the files are renamed (failures through errors, whose silence
// is cleared at the end; progress in progressDlg when given) and runPreview is
// called; the renames go into journal when given, for undo. When another batch
// holds the folder nothing is renamed, dialogs.ShowMessage says so and the
// preview is not run. Returns true when the user confirmed, false when the
// dialog was cancelled or never opened.
// The closing step of the command handler stays with the caller.
bool RunSeriesCommand(TRenameDlg& dlg, TEntryList& list, const std::string& folder,
                      IFileErrorReporter& errors, IModalDialogs& dialogs, QWidget* mainWindow,
                      const std::function<void()>& runPreview, TProgressDlg* progressDlg = nullptr, TProgressPacing pacing = {},
                      TUndoJournal* journal = nullptr);

}  // namespace velkaro
