#include "ui/QtModalDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include "persist/ProgramFolder.h"

namespace velkaro {

namespace {

// Qt's own dialogs rather than the desktop's: they speak German with Qt's
// translation whatever the user's locale, like the rest of the program.
// (Set on each dialog below.)
const QString kSetFilter = QStringLiteral("Set (*.flt)");
const QString kSetSuffix = QStringLiteral("flt");

// The folder itself, or while it does not exist yet (the configuration
// folder before the first save) its nearest existing parent.
QString existingFolderOrParent(QString folder) {
  while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
    const QString parent = QFileInfo(folder).path();
    if (parent == folder) break;
    folder = parent;
  }
  return folder;
}

QString messageCaption() {
  const QString name = QGuiApplication::applicationDisplayName();
  return name.isEmpty() ? QStringLiteral("Velkaro") : name;
}

}  // namespace

std::optional<QString> QtModalDialogs::BrowseForFolder(QWidget* parent, const QString& startPath) {
  QFileDialog dialog(parent, QStringLiteral("Verzeichnis wählen"), startPath);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(chosen.first());
}

std::optional<QString> QtModalDialogs::OpenSetFile(QWidget* parent) {
  return runSetFileDialog(parent, false, open_);
}

std::optional<QString> QtModalDialogs::SaveSetFile(QWidget* parent) {
  // Saving is where the configuration folder comes into being; if it cannot,
  // the dialog opens nearby and the user picks another place.
  CreateProgramFilesFolder(folder_.toStdString());
  return runSetFileDialog(parent, true, save_);
}

void QtModalDialogs::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, messageCaption(), text, QMessageBox::Ok, parent);
  box.exec();
}

void QtModalDialogs::SetSetFileFolder(const QString& folder) { folder_ = folder; }

void QtModalDialogs::ProposeSetFileName(const QString& fileName) {
  proposedName_ = fileName;
  open_.lastChoice.clear();
  save_.lastChoice.clear();
}

std::optional<QString> QtModalDialogs::runSetFileDialog(QWidget* parent, bool save,
                                                        FileDialogMemory& memory) {
  QFileDialog dialog(parent, save ? QStringLiteral("Speichern unter") : QStringLiteral("Öffnen"),
                     existingFolderOrParent(folder_));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setNameFilter(kSetFilter);
  dialog.setDefaultSuffix(kSetSuffix);
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Saving over an existing set replaces it without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (!memory.lastChoice.isEmpty())
    dialog.selectFile(memory.lastChoice);
  else if (!proposedName_.isEmpty())
    dialog.selectFile(proposedName_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  memory.lastChoice = chosen.first();
  return QDir::toNativeSeparators(chosen.first());
}

}  // namespace velkaro
