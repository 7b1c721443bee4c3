// The tool strip at the window's minimum width: every button on it shows its
// whole caption, and every one it has no room for is in the "»" menu. The
// checks go over every tool button of the strip, so a button added later is
// covered too.
#include <QMenu>
#include <QSignalSpy>

#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

class ToolStripTest : public MainWindowFixture {
 protected:
  QList<QToolButton*> buttons() const {
    QList<QToolButton*> result;
    for (QToolButton* b : form->TB->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (b != more()) result << b;
    return result;
  }
  QToolButton* more() const { return form->TB->findChild<QToolButton*>(QStringLiteral("TBMore")); }
  // The caption's width with the button's two-pixel margins.
  static int neededWidth(const QToolButton* b) { return b->fontMetrics().horizontalAdvance(b->text()) + 4; }
  QStringList menuTexts() {
    QMenu* menu = more()->menu();
    emit menu->aboutToShow();
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << a->text();
    return texts;
  }
};

TEST_F(ToolStripTest, EveryCaptionFitsAtEveryWidthAndNoButtonIsLost) {
  startWindow();
  ASSERT_NE(more(), nullptr);
  for (const int width : {form->minimumWidth(), 830, form->width()}) {
    SCOPED_TRACE(width);
    form->resize(width, form->height());
    QCoreApplication::processEvents();
    ASSERT_EQ(form->TB->width(), width);
    QStringList hidden;
    for (QToolButton* b : buttons()) {
      SCOPED_TRACE(b->objectName().toStdString());
      if (b->isHidden()) {
        hidden << b->text();
        continue;
      }
      EXPECT_LE(b->geometry().right(), (more()->isVisible() ? more()->x() : width) - 1) << "cut by the strip's end";
      EXPECT_LE(neededWidth(b), b->width()) << "caption \"" << b->text().toStdString() << "\" cut";
    }
    EXPECT_EQ(more()->isVisible(), !hidden.isEmpty());
    if (!hidden.isEmpty()) {
      EXPECT_EQ(menuTexts(), hidden);
    }
  }
  // At the window's first size the design has room for every button.
  form->resize(877, form->height());
  QCoreApplication::processEvents();
  EXPECT_FALSE(more()->isVisible());
}

// An entry of the menu does what its button does, and only when it could.
TEST_F(ToolStripTest, AMenuEntryClicksItsButton) {
  startWindow();
  form->resize(form->minimumWidth(), form->height());
  QCoreApplication::processEvents();
  ASSERT_TRUE(form->Wiederherstellen->isHidden()) << "no room for it at the minimum width";
  form->Wiederherstellen->setEnabled(true);
  QSignalSpy clicks(form->Wiederherstellen, &QToolButton::clicked);
  QMenu* menu = more()->menu();
  emit menu->aboutToShow();
  QAction* redo = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == form->Wiederherstellen->text()) redo = a;
  ASSERT_NE(redo, nullptr);
  EXPECT_TRUE(redo->isEnabled());
  EXPECT_EQ(redo->toolTip(), form->Wiederherstellen->toolTip());
  redo->trigger();
  EXPECT_EQ(clicks.count(), 1);

  form->Wiederherstellen->setEnabled(false);
  emit menu->aboutToShow();
  for (QAction* a : menu->actions()) {
    if (a->text() == form->Wiederherstellen->text()) {
      EXPECT_FALSE(a->isEnabled());
    }
  }
}

}  // namespace
}  // namespace velkaro::test
