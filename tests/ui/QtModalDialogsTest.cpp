/*
 * Opens the real modal dialogs and plays the user against them. A modal call blocks its caller, so
 * each test first builds a ModalScript whose steps receive the dialog's widget, then makes the
 * call, and at the end checks what the steps captured and what the call answered. File and folder
 * dialogs answer an optional path, which is empty after a cancel.
 */
#include "ui/QtModalDialogs.h"

#include "support/TempDir.h"
#include "ui/support/ModalScript.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace velkaro {
namespace {

using test::ModalScript;

// Both sides of a path comparison go through here, so a trailing slash or a doubled separator
// makes no difference. Symbolic links are not resolved.
std::string absolute(const QString& path) { return QDir(path).absolutePath().toStdString(); }

// Types a name into the file dialog's name field and presses Enter, as a user would.
void typeAndAccept(QWidget* w, const QString& typed) {
  // The field is found by the object name it has in Qt's own file dialog; a native dialog has no
  // such child.
  auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  // A failed assertion leaves only this function, and the step that called it goes on.
  ASSERT_NE(edit, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  edit->setFocus();
  // Typing then replaces the proposed name: over "Standard.flt", "Urlaub" gives "Urlaub" and not
  // both names joined.
  edit->selectAll();
  QTest::keyClicks(edit, typed);
  QTest::keyClick(edit, Qt::Key_Return);
}

TEST(QtModalDialogsTest, FolderBrowserOpensAtStartPathAndAnswersTheChoice) {
  test::TempDir dir;
  const std::string sub = dir.mkdir("Fotos");
  QtModalDialogs dialogs;

  QString openedAt;
  // One step for each BrowseForFolder call below, in that order: the first chooses, the second
  // cancels.
  ModalScript script({[&](QWidget* w) {
                        auto* fd = qobject_cast<QFileDialog*>(w);
                        ASSERT_NE(fd, nullptr);
                        // Read before typing, while the dialog still stands at its start folder.
                        openedAt = fd->directory().absolutePath();
                        typeAndAccept(fd, QString::fromStdString(sub));
                      },
                      [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
  const auto chosen = dialogs.BrowseForFolder(nullptr, QString::fromStdString(dir.path()));
  EXPECT_EQ(openedAt.toStdString(), absolute(QString::fromStdString(dir.path())));
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(absolute(*chosen), absolute(QString::fromStdString(sub)));

  EXPECT_FALSE(dialogs.BrowseForFolder(nullptr, QString::fromStdString(dir.path())).has_value());
  // Shows that the second call did open a dialog; its empty answer alone would not prove that.
  EXPECT_EQ(script.played(), 2u);
  EXPECT_EQ(script.unexpected(), 0);
}

TEST(QtModalDialogsTest, SetFileDialogsOfferTheSetFilterAndAddTheSuffix) {
  test::TempDir dir;
  dir.write("Standard.flt");

  struct Case {
    const char* name;
    bool save;
    const char* typed;     // what the user enters
    const char* expected;  // file name of the answer
  };
  const Case cases[] = {
      {"save adds the suffix", true, "Urlaub", "Urlaub.flt"},
      {"save keeps a given suffix", true, "Urlaub.flt", "Urlaub.flt"},
      {"open takes the existing set", false, "Standard.flt", "Standard.flt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, since a saved choice becomes the next proposal and would replace
    // "Standard.flt".
    QtModalDialogs dialogs;
    dialogs.SetSetFileFolder(QString::fromStdString(dir.path()));
    dialogs.ProposeSetFileName(QStringLiteral("Standard.flt"));
    QStringList filters;
    QString proposed;
    ModalScript script({[&](QWidget* w) {
      auto* fd = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(fd, nullptr);
      filters = fd->nameFilters();
      proposed = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      typeAndAccept(fd, QString::fromUtf8(c.typed));
    }});
    const auto chosen = c.save ? dialogs.SaveSetFile(nullptr) : dialogs.OpenSetFile(nullptr);
    EXPECT_EQ(script.unexpected(), 0);
    // Joining shows that there is exactly one filter; a second would add a '|'.
    EXPECT_EQ(filters.join('|').toStdString(), "Set (*.flt)");
    EXPECT_EQ(proposed.toStdString(), "Standard.flt");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(absolute(*chosen), absolute(QString::fromStdString(dir.file(c.expected))));
  }
}

TEST(QtModalDialogsTest, SaveDialogProposesItsLastChoiceAndCancelAnswersNothing) {
  test::TempDir dir;
  QtModalDialogs dialogs;
  dialogs.SetSetFileFolder(QString::fromStdString(dir.path()));

  QString proposed;
  ModalScript script({[&](QWidget* w) { typeAndAccept(w, QStringLiteral("Serie")); },
                      [&](QWidget* w) {
                        proposed = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                        qobject_cast<QDialog*>(w)->reject();
                      }});
  // The order counts: the name accepted here, "Serie", is what the second call proposes, by then
  // with its suffix as "Serie.flt".
  ASSERT_TRUE(dialogs.SaveSetFile(nullptr).has_value());
  EXPECT_FALSE(dialogs.SaveSetFile(nullptr).has_value());
  EXPECT_EQ(proposed.toStdString(), "Serie.flt");
  EXPECT_EQ(script.unexpected(), 0);
}

TEST(QtModalDialogsTest, MessageShowsTheTextWithOneButton) {
  QtModalDialogs dialogs;
  QString shown;
  int buttons = 0;
  ModalScript script({[&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    shown = box->text();
    // Counted while the box is open, and before the click on Ok closes it.
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  }});
  dialogs.ShowMessage(nullptr, QStringLiteral("Datei /x kann nicht geöffnet werden"));
  EXPECT_EQ(script.unexpected(), 0);
  EXPECT_EQ(shown.toStdString(), "Datei /x kann nicht geöffnet werden");
  EXPECT_EQ(buttons, 1);
}

}  // namespace
}  // namespace velkaro
