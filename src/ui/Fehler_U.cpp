#include "ui/Fehler_U.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "controls/Label3D.h"
#include "controls/UiFont.h"
#include "platform/Path.h"
#include "ui/Background.h"
#include "ui/ErrorIcon.h"
#include "ui/MinimizeName.h"
#include "ui/WindowPlacement.h"

namespace velkaro {

namespace {

const QSize kOuterSize(498, 182);
const QPoint kScreenPosition(286, 302);
// The frame the layout was designed with, for platforms that report none
// (before the window is mapped, or without a window manager).
const QMargins kDesignFrame(4, 27, 4, 4);
// The smallest letters a long message is shrunk to: with its paths whole,
// and at all.
constexpr int kSmallestWrappedPixels = 11;
constexpr int kSmallestMessagePixels = 8;
// What the label's drawing may add to a line's width beyond the letters.
constexpr int kShadowAllowance = 4;

}  // namespace

TFehler::TFehler(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Fehler bei Dateibearbeitung"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setFont(LayoutUiFont());
  setAutoFillBackground(false);
  createControls();
  fitOuterSize();
  // A position of our own: the dialog is not centred over its parent. On a
  // screen too small for it there, it moves in just far enough to be whole.
  move(KeptOnScreen(QRect(kScreenPosition, kOuterSize), AvailableArea(parent ? *parent : *this)));
}

void TFehler::createControls() {
  FImage1 = new QLabel(this);
  FImage1->setObjectName(QStringLiteral("Image1"));
  FImage1->setPixmap(MakeErrorIcon(devicePixelRatioF()));
  FImage1->setGeometry(8, 8, kErrorIconSize, kErrorIconSize);

  FLabel3D1 = new TLabel3D(this);
  FLabel3D1->setObjectName(QStringLiteral("Label3D1"));
  FLabel3D1->setAutoSize(false);
  FLabel3D1->setGeometry(48, 8, 433, 105);
  FLabel3D1->setFont(LayoutUiFont(kLargeUiFontPixels));
  FLabel3D1->setAlignment(TAlignment::taCenter);
  FLabel3D1->setLayout(TTextLayout::tlCenter);
  FLabel3D1->setWordWrap(true);
  FLabel3D1->setTransparent(true);
  // The message is data (paths may hold "&"), never a caption with an accelerator.
  FLabel3D1->setShowAccelChar(false);

  FLabel3D13 = new TLabel3D(this);
  FLabel3D13->setObjectName(QStringLiteral("Label3D13"));
  FLabel3D13->setAutoSize(false);
  // Wide enough for its text in the platform's font, which runs wider than
  // the one the layout was drawn for; there is room up to the button.
  const int captionWidth = QFontMetrics(FLabel3D13->font())
                               .horizontalAdvance(QStringLiteral("diesen Dialog nicht mehr anzeigen ...")) + 4;
  FLabel3D13->setGeometry(60, 123, std::clamp(captionWidth, 181, 408 - 60 - 4), 21);
  FLabel3D13->setLayout(TTextLayout::tlCenter);
  FLabel3D13->setTransparent(true);
  FLabel3D13->setCaption(QStringLiteral("diesen Dialog nicht mehr anzeigen ..."));
  connect(FLabel3D13, &TLabel3D::OnClick, this, [this] { Label3D13Click(); });

  FButton1 = new QPushButton(QStringLiteral("Schließen"), this);
  FButton1->setObjectName(QStringLiteral("Button1"));
  FButton1->setGeometry(408, 120, 75, 25);
  FButton1->setDefault(true);
  connect(FButton1, &QPushButton::clicked, this, &QDialog::accept);

  FShow = new QCheckBox(QStringLiteral("Show"), this);
  FShow->setObjectName(QStringLiteral("Show"));
  // Only the box shows; its caption is the label beside it. The style's box
  // may be a little larger than the designed 12 pixels: centre it there.
  const int boxW = std::max(12, style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, FShow));
  const int boxH = std::max(12, style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, FShow));
  FShow->setGeometry(45 - (boxW - 12) / 2, 127 - (boxH - 12) / 2, boxW, boxH);

  setTabOrder(FButton1, FShow);
  FButton1->setFocus();
}

void TFehler::ReportFileError(const std::string& text) {
  FMessage = QString::fromUtf8(text);
  showMessage();
  if (FShow->isChecked()) return;
  FButton1->setFocus();
  exec();
}

QString TFehler::MessageText() const { return FMessage; }

// Long paths would otherwise run out of the fixed label, centred, and lose
// both their ends and the system's reason below them. So paths may first wrap
// after each folder while the letters stay readable; then the paths are
// shortened in their middle, and only then do the letters get smaller.
void TFehler::showMessage() {
  const QChar delimiter = QLatin1Char(kPathDelimiter);
  QString wrapping = FMessage;
  wrapping.replace(delimiter, QString(delimiter) + QChar(0x200B));  // a break chance, drawn as nothing
  for (int pixels = kLargeUiFontPixels; pixels >= kSmallestWrappedPixels; --pixels)
    if (messageFits(wrapping, pixels)) return;
  for (int pixels = kLargeUiFontPixels; pixels >= kSmallestMessagePixels; --pixels) {
    const QFont font = LayoutUiFont(pixels);
    if (messageFits(ShortenedMessage(FMessage, QFontMetrics(font), messageRoom().width() - kShadowAllowance), pixels))
      return;
  }
  // Still too long: at least its beginning shows, from the top.
  FLabel3D1->setLayout(TTextLayout::tlTop);
}

// The label's text area: one pixel in at the left, two at the top.
QSize TFehler::messageRoom() const { return FLabel3D1->size() - QSize(1, 2); }

// Puts text into the label at the given letter size, centred, when it fits.
bool TFehler::messageFits(const QString& text, int pixels) {
  FLabel3D1->setCaption(text);
  FLabel3D1->setFont(LayoutUiFont(pixels));
  const QSize room = messageRoom();
  QRect measured(QPoint(0, 0), room);
  FLabel3D1->DrawLabelText(nullptr, measured,
                           TCustomLabel3D::DT_CALCRECT | TCustomLabel3D::DT_WORDBREAK | TCustomLabel3D::DT_CENTER |
                               TCustomLabel3D::DT_EXPANDTABS);
  if (measured.width() > room.width() || measured.height() > room.height()) return false;
  FLabel3D1->setLayout(TTextLayout::tlCenter);
  return true;
}

QString ShortenedMessage(const QString& message, const QFontMetrics& metrics, int maxWidth) {
  const QChar lineBreak(13);
  QStringList lines = message.split(lineBreak);
  // The last line with text is the system's reason; the ones before it are
  // paths, the source's with its arrow.
  qsizetype reason = lines.size() - 1;
  while (reason > 0 && lines[reason].trimmed().isEmpty()) --reason;
  const QString arrow = QStringLiteral(" -> ");
  for (qsizetype i = 0; i < reason; ++i) {
    QString& line = lines[i];
    if (metrics.horizontalAdvance(line) <= maxWidth) continue;
    const bool arrowed = line.endsWith(arrow);
    const QString path = arrowed ? line.chopped(arrow.size()) : line;
    const int room = maxWidth - (arrowed ? metrics.horizontalAdvance(arrow) : 0);
    QString shortened = MinimizeName(path, metrics, room);
    // A file name too long on its own keeps its beginning and its end.
    if (metrics.horizontalAdvance(shortened) > room) shortened = metrics.elidedText(shortened, Qt::ElideMiddle, room);
    line = arrowed ? shortened + arrow : shortened;
  }
  return lines.join(lineBreak);
}

bool TFehler::Silenced() const { return FShow->isChecked(); }

void TFehler::SetSilenced(bool silenced) { FShow->setChecked(silenced); }

void TFehler::Label3D13Click() { FShow->setChecked(!FShow->isChecked()); }

void TFehler::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintTiled(painter, rect());
}

void TFehler::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window manager may report its frame only once the window is mapped;
  // the size is fitted to it once, later the user's size stays.
  if (FFrameFitted) return;
  QTimer::singleShot(0, this, [this] {
    if (frameGeometry().size() == geometry().size()) return;
    fitOuterSize();
    FFrameFitted = true;
  });
}

// Sizes the client area so that the whole window, frame included, has the
// designed outer size.
void TFehler::fitOuterSize() {
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize border = frame == QSize(0, 0) ? QSize(kDesignFrame.left() + kDesignFrame.right(),
                                                    kDesignFrame.top() + kDesignFrame.bottom())
                                            : frame;
  resize(kOuterSize - border);
}

}  // namespace velkaro
