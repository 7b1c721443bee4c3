#pragma once
// The error dialog: shows each failure of a file operation in a modal window
// of its own, unless the user silenced it with the box below the message.
#include <QDialog>
#include <QString>
#include <string>

#include "files/FileErrorReporter.h"

class QCheckBox;
class QFontMetrics;
class QLabel;
class QPushButton;

namespace velkaro {

class TLabel3D;

// A reported message with each path line (every line before the system's
// reason) that is wider than maxWidth shortened in its middle, as the path
// label shortens the folder; the source's " -> " stays.
QString ShortenedMessage(const QString& message, const QFontMetrics& metrics, int maxWidth);

class TFehler : public QDialog, public IFileErrorReporter {
  Q_OBJECT
 public:
  explicit TFehler(QWidget* parent = nullptr);

  // Puts text into the message label, then shows the dialog modally unless
  // Show is checked. Returns when the user closed it, however that was done.
  void ReportFileError(const std::string& text) override;
  // The Show box: checked means do not show.
  bool Silenced() const override;
  void SetSilenced(bool silenced) override;

  // The message as the label holds it.
  QString MessageText() const;

  // The controls, for the window's own tests.
  TLabel3D* Label3D1() const { return FLabel3D1; }
  TLabel3D* Label3D13() const { return FLabel3D13; }
  QPushButton* Button1() const { return FButton1; }
  QCheckBox* Show() const { return FShow; }
  QLabel* Image1() const { return FImage1; }

 protected:
  void paintEvent(QPaintEvent* event) override;  // the tiled background
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void fitOuterSize();
  void showMessage();
  QSize messageRoom() const;
  bool messageFits(const QString& text, int pixels);
  void Label3D13Click();

  QLabel* FImage1 = nullptr;
  TLabel3D* FLabel3D1 = nullptr;
  TLabel3D* FLabel3D13 = nullptr;
  QPushButton* FButton1 = nullptr;
  QCheckBox* FShow = nullptr;
  QString FMessage;  // as reported; the label shows it prepared for wrapping
  bool FFrameFitted = false;
};

}  // namespace velkaro
