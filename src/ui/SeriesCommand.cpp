#include "ui/SeriesCommand.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "engine/SeriesTemplate.h"
#include "files/ApplyChanges.h"
#include "files/EntryList.h"
#include "ui/ModalDialogs.h"
#include "ui/ProgressWindow.h"
#include "ui/Rename_U.h"

namespace velkaro {

namespace {

// The dialog's rows: every checked entry in the main list's order.
std::vector<TSeriesRow> checkedRows(const TEntryList& list) {
  std::vector<TSeriesRow> rows;
  const std::vector<TNameEntry*> checked = list.CheckedEntries();
  rows.reserve(checked.size());
  for (TNameEntry* entry : checked) rows.push_back({entry->CurrentName.str(), {}, entry});
  return rows;
}

}  // namespace

bool RunSeriesCommand(TRenameDlg& dlg, TEntryList& list, const std::string& folder,
                      IFileErrorReporter& errors, IModalDialogs& dialogs, QWidget* mainWindow,
                      const std::function<void()>& runPreview, TProgressDlg* progressDlg, TProgressPacing pacing,
                      TUndoJournal* journal) {
  dlg.SetFolder(folder);
  dlg.SetRows(checkedRows(list));
  // The button is offered only with checked entries; should the counter lag
  // behind the list's own check boxes there is no name to start from.
  if (dlg.Rows().empty()) return false;

  const TTemplateProposal proposal = InitTemplate(dlg.Rows().front().OldName);
  if (!proposal.Error.empty()) {
    dialogs.ShowMessage(mainWindow, QString::fromStdString(proposal.Error));
    return false;
  }
  // The start number first: its change computes the rows once with the
  // template still in Vorlage; then the proposed template, which raises nothing.
  dlg.SetStartNumber(proposal.Start);
  dlg.SetTemplateText(proposal.Template);
  dlg.ApplyTemplate();
  if (mainWindow) dlg.PlaceOver(*mainWindow);

  if (dlg.exec() != QDialog::Accepted) return false;

  dlg.AppendTemplate(dlg.TemplateText());
  TApplyOutcome outcome;
  {
    // Timed from here: the time the user spent in the dialog is no wait.
    std::optional<TProgressWindow> progress;
    if (progressDlg) progress.emplace(*progressDlg, QStringLiteral("Serien umbenennen …"), pacing);
    outcome = ApplySeries(dlg.Rows(), list, folder, errors,
                          {.Progress = progress ? &*progress : nullptr, .Journal = journal});
  }
  if (outcome.Busy) {
    dialogs.ShowMessage(mainWindow, QString::fromUtf8(kBatchBusyText));
    return true;  // nothing was renamed: the preview on screen stands
  }
  if (runPreview) runPreview();
  return true;
}

}  // namespace velkaro
