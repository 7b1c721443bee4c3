#pragma once
// The production modal dialogs: Qt's folder and file dialogs and message boxes.
#include "ui/ModalDialogs.h"

namespace velkaro {

class QtModalDialogs final : public IModalDialogs {
 public:
  std::optional<QString> BrowseForFolder(QWidget* parent, const QString& startPath) override;
  std::optional<QString> OpenSetFile(QWidget* parent) override;
  std::optional<QString> SaveSetFile(QWidget* parent) override;
  void ShowMessage(QWidget* parent, const QString& text) override;

  // The folder both set-file dialogs open in (the program's own folder).
  void SetSetFileFolder(const QString& folder);
  // The file name both set-file dialogs propose until the user picks another
  // one in them (e.g. "Standard.flt" after it was loaded at start).
  void ProposeSetFileName(const QString& fileName);

 private:
  // Each dialog remembers its own choice, as two separate dialogs would.
  struct FileDialogMemory {
    QString lastChoice;  // full path chosen last in this dialog, empty at first
  };
  std::optional<QString> runSetFileDialog(QWidget* parent, bool save, FileDialogMemory& memory);

  QString folder_;
  QString proposedName_;
  FileDialogMemory open_;
  FileDialogMemory save_;
};

}  // namespace velkaro
