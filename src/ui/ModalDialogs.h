#pragma once
// Every modal window that needs a person goes through this interface: production
// fills it with the real Qt dialogs, tests with scripted answers.
#include <QString>
#include <optional>

class QWidget;

namespace velkaro {

class IModalDialogs {
 public:
  virtual ~IModalDialogs() = default;
  // Folder browser: opens at startPath; the chosen folder, or nothing on cancel.
  virtual std::optional<QString> BrowseForFolder(QWidget* parent, const QString& startPath) = 0;
  // Open and save dialogs for set files (filter "Set (*.flt)", default extension "flt").
  virtual std::optional<QString> OpenSetFile(QWidget* parent) = 0;
  virtual std::optional<QString> SaveSetFile(QWidget* parent) = 0;
  // A message box with one OK button, as the application shows a failure.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
};

}  // namespace velkaro
