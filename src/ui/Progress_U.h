#pragma once
// The progress window of long work: "n von N Dateien", a bar and "Abbrechen",
// over the tiled background like the other dialogs. It is shown without a
// loop of its own; the running batch repaints it and lets it take clicks.
#include <QDialog>
#include <cstddef>

class QProgressBar;
class QPushButton;

namespace velkaro {

class TLabel3D;

class TProgressDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TProgressDlg(QWidget* parent = nullptr);

  // Text and bar for done of total files.
  void SetProgress(std::size_t done, std::size_t total);
  // Whether the user asked to stop, by "Abbrechen" or the close box.
  bool Cancelled() const { return FCancelled; }
  void ResetCancelled() { FCancelled = false; }

  // The controls, for the window's own tests.
  TLabel3D* Label() const { return FLabel; }
  QProgressBar* Bar() const { return FBar; }
  QPushButton* Abbrechen() const { return FAbbrechen; }

 protected:
  void paintEvent(QPaintEvent* event) override;  // the tiled background
  void closeEvent(QCloseEvent* event) override;
  void reject() override;                         // Escape

 private:
  TLabel3D* FLabel = nullptr;
  QProgressBar* FBar = nullptr;
  QPushButton* FAbbrechen = nullptr;
  bool FCancelled = false;
};

}  // namespace velkaro
