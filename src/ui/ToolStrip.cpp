/*
 * Fits the tool buttons into a strip of varying width by hiding some and offering those in a popup
 * menu. The layout judges by a rectangle stored on each button as a property, and the menu reads
 * the hidden state the layout left, so no separate list is kept. Buttons need their geometry
 * before the first layout or menu opening, which records it.
 */
#include "ui/ToolStrip.h"

#include <QMenu>
#include <QWidget>

namespace velkaro {

namespace {

constexpr char kDesignedPlace[] = "velkaroDesignedPlace";
constexpr int kMoreWidth = 18;

// The strip's own buttons, in the order they were made ("»" aside), each
// remembering the place it was created at.
QList<QToolButton*> StripButtons(QWidget* strip, const QToolButton* more) {
  QList<QToolButton*> buttons;
  for (QToolButton* button : strip->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    if (button == more) continue;
    if (!button->property(kDesignedPlace).isValid()) button->setProperty(kDesignedPlace, button->geometry());
    buttons << button;
  }
  return buttons;
}

}  // namespace

QToolButton* MakeToolStripMore(QWidget* strip) {
  auto* more = new QToolButton(strip);
  more->setObjectName(QStringLiteral("TBMore"));
  more->setText(QStringLiteral("»"));
  more->setToolTip(QStringLiteral("weitere Befehle"));
  more->setAutoRaise(true);
  more->setFocusPolicy(Qt::NoFocus);
  more->setPopupMode(QToolButton::InstantPopup);
  more->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menu = new QMenu(more);
  more->setMenu(menu);
  // Filled when it opens, so each entry is enabled as its button is then.
  QObject::connect(menu, &QMenu::aboutToShow, more, [strip, more, menu] {
    menu->clear();
    for (QToolButton* button : StripButtons(strip, more)) {
      // isHidden, not !isVisible: the latter is also true for a fitting button while the strip
      // itself is not shown.
      if (!button->isHidden()) continue;
      QAction* action = menu->addAction(button->text(), button, &QToolButton::click);
      action->setEnabled(button->isEnabled());
      action->setToolTip(button->toolTip());
    }
  });
  more->hide();
  return more;
}

void LayOutToolStrip(QWidget* strip, QToolButton* more) {
  const QList<QToolButton*> buttons = StripButtons(strip, more);
  const auto fits = [](QToolButton* button, int room) {
    // right() is left + width - 1, so x 80 with width 20 gives 99 and still fits a room of 100.
    return button->property(kDesignedPlace).toRect().right() < room;
  };
  bool all = true;
  for (QToolButton* button : buttons) all = all && fits(button, strip->width());
  // Room for "»" is taken only once some button fails the full width: at 200 a button ending at
  // 190 stays if all fit, otherwise the limit is 182 and it goes too.
  const int room = all ? strip->width() : strip->width() - kMoreWidth;
  for (QToolButton* button : buttons) {
    button->setGeometry(button->property(kDesignedPlace).toRect());
    button->setVisible(fits(button, room));
  }
  more->setVisible(!all);
  if (!all) {
    const QRect first = buttons.isEmpty() ? QRect(0, 1, 0, strip->height() - 2)
                                          : buttons.front()->property(kDesignedPlace).toRect();
    more->setGeometry(room, first.y(), kMoreWidth, first.height());
  }
}

}  // namespace velkaro
