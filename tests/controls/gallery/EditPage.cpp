// Gallery page: the formatted and integer edits and the up-downs, alone and
// with their buddies, enabled and disabled.
#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "Gallery.h"
#include "controls/KVEdit.h"
#include "controls/UpDownEx.h"

namespace {

using namespace velkaro;

constexpr int kRow = 28;
constexpr int kCaptionWidth = 150;

void caption(QWidget* page, int row, const QString& text) {
  auto* label = new QLabel(text, page);
  label->setGeometry(8, 8 + row * kRow, kCaptionWidth, 21);
}

TFormatEdit* formatEdit(QWidget* page, int row, const QString& text, TAlignment alignment) {
  auto* edit = new TFormatEdit(page);
  edit->setGeometry(kCaptionWidth + 12, 8 + row * kRow, 110, 21);
  edit->setText(text);
  edit->setAlignment(alignment);
  return edit;
}

TIntEdit* intEdit(QWidget* page, int row, int x, int width, int value) {
  auto* edit = new TIntEdit(page);
  edit->setGeometry(x, 8 + row * kRow, width, 21);
  edit->setValue(value);
  return edit;
}

// An up-down beside a read-only number field, as the main window shows its rule numbers.
TUpDownEx* withBuddy(QWidget* page, int row, int x, int width, int min, int max, int step, int position) {
  TIntEdit* edit = intEdit(page, row, x, width, position);
  edit->setReadOnly(true);
  edit->setBeep(false);
  edit->setColor(clWhite);
  auto* upDown = new TUpDownEx(page);
  // The up-down takes 16-bit limits and positions, so callers must stay within -32768 to 32767;
  // the casts would change a larger int without any message.
  upDown->setMin(static_cast<std::int16_t>(min));
  upDown->setMax(static_cast<std::int16_t>(max));
  upDown->setIncrement(step);
  upDown->setPosition(static_cast<std::int16_t>(position));
  upDown->setAssociate(edit);
  return upDown;
}

QWidget* makeEditPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  const int x = kCaptionWidth + 12;
  // Counts rows for captions and samples alike. The caption call reads it, then the sample call
  // reads it and moves on with row++. With the two swapped, the caption would land one row below
  // its sample.
  int row = 0;

  caption(page, row, QStringLiteral("TFormatEdit links"));
  formatEdit(page, row++, QStringLiteral("abc-_"), TAlignment::taLeftJustify);
  caption(page, row, QStringLiteral("TFormatEdit rechts"));
  formatEdit(page, row++, QStringLiteral("äöü"), TAlignment::taRightJustify);
  caption(page, row, QStringLiteral("TFormatEdit zentriert"));
  formatEdit(page, row++, QStringLiteral("Mitte"), TAlignment::taCenter);
  caption(page, row, QStringLiteral("TFormatEdit gesperrt"));
  formatEdit(page, row++, QStringLiteral("gesperrt"), TAlignment::taLeftJustify)->setEnabled(false);

  caption(page, row, QStringLiteral("TIntEdit"));
  intEdit(page, row++, x, 110, -1234);
  caption(page, row, QStringLiteral("TIntEdit schreibgeschützt"));
  intEdit(page, row++, x, 110, 42)->setReadOnly(true);
  caption(page, row, QStringLiteral("TIntEdit gesperrt"));
  intEdit(page, row++, x, 110, 7)->setEnabled(false);

  caption(page, row, QStringLiteral("Up-Down mit Buddy"));
  withBuddy(page, row++, x, 30, 0, 100, 1, 0);
  caption(page, row, QStringLiteral("Schritt 100, Tausender"));
  withBuddy(page, row++, x, 57, 100, 5000, 100, 1000);
  caption(page, row, QStringLiteral("Buddy links"));
  withBuddy(page, row++, x + 20, 40, 1, 30, 1, 3)->setAlignButton(TUDAlignButton::udLeft);
  caption(page, row, QStringLiteral("Up-Down gesperrt"));
  TUpDownEx* disabled = withBuddy(page, row++, x, 30, 0, 99, 1, 12);
  disabled->setEnabled(false);
  disabled->Associate()->setEnabled(false);

  caption(page, row, QStringLiteral("ohne Buddy, waagrecht"));
  auto* bare = new TUpDownEx(page);
  bare->move(x, 8 + row * kRow);
  auto* horizontal = new TUpDownEx(page);
  horizontal->move(x + 30, 8 + row * kRow);
  horizontal->setOrientation(TUDOrientation::udHorizontal);
  auto* horizontalWide = new TUpDownEx(page);
  horizontalWide->setOrientation(TUDOrientation::udHorizontal);
  horizontalWide->setGeometry(x + 70, 8 + row * kRow, 38, 19);
  // The three up-downs above share one row and none of them used row++, so the step is made here.
  // The page height below counts on it.
  ++row;

  // A caption wider than its column in this platform's font moves the
  // samples right, so no caption runs under its sample.
  int widest = kCaptionWidth;
  for (const QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    widest = std::max(widest, label->sizeHint().width());
  for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) label->resize(widest, label->height());
  // Zero while the captions fit, since widest starts at kCaptionWidth. A widest caption of 172
  // pixels gives 22 and moves the first sample column from 162 to 184.
  const int shift = widest - kCaptionWidth;
  // Direct children only: a widget inside a sample goes along with its parent, and moving it as
  // well would shift it twice. The labels stay, as they have already been widened in place.
  for (QWidget* sample : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!qobject_cast<QLabel*>(sample)) sample->move(sample->x() + shift, sample->y());

  // Twelve rows have been counted by now, so the height is 8 + 12 * 28 = 344. The width leaves 10
  // pixels to the right of the 110 wide edits.
  page->setFixedSize(x + shift + 120, 8 + row * kRow);
  return page;
}

// The constant is there for its initialiser, which enters the page in the gallery's list while the
// program's static objects are set up. The order 20 puts it to the right of the label page, which
// has 10.
const bool registered = velkaro::gallery::RegisterPage({QStringLiteral("KVEdit / UpDownEx"), makeEditPage, 20});

}  // namespace
