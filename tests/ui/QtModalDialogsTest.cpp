#include "ui/QtModalDialogs.h"

#include "support/TempDir.h"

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

namespace velkaro {
namespace {

// Runs act on the next modal window as soon as it is up (the exec that opens it
// is still running in the test's own call).
void whenModal(std::function<void(QWidget*)> act) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, poll] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      act(w);
      return;
    }
    QTimer::singleShot(5, *poll);
  };
  QTimer::singleShot(0, *poll);
}

std::string absolute(const QString& path) { return QDir(path).absolutePath().toStdString(); }

// Types a name into the file dialog's name field and presses Enter, as a user would.
void typeAndAccept(QWidget* w, const QString& typed) {
  auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, typed);
  QTest::keyClick(edit, Qt::Key_Return);
}

TEST(QtModalDialogsTest, FolderBrowserOpensAtStartPathAndAnswersTheChoice) {
  test::TempDir dir;
  const std::string sub = dir.mkdir("Fotos");
  QtModalDialogs dialogs;

  QString openedAt;
  whenModal([&](QWidget* w) {
    auto* fd = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(fd, nullptr);
    openedAt = fd->directory().absolutePath();
    typeAndAccept(fd, QString::fromStdString(sub));
  });
  const auto chosen = dialogs.BrowseForFolder(nullptr, QString::fromStdString(dir.path()));
  EXPECT_EQ(openedAt.toStdString(), absolute(QString::fromStdString(dir.path())));
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(absolute(*chosen), absolute(QString::fromStdString(sub)));

  whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  EXPECT_FALSE(dialogs.BrowseForFolder(nullptr, QString::fromStdString(dir.path())).has_value());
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
    QtModalDialogs dialogs;
    dialogs.SetSetFileFolder(QString::fromStdString(dir.path()));
    dialogs.ProposeSetFileName(QStringLiteral("Standard.flt"));
    QStringList filters;
    QString proposed;
    whenModal([&](QWidget* w) {
      auto* fd = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(fd, nullptr);
      filters = fd->nameFilters();
      proposed = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      typeAndAccept(fd, QString::fromUtf8(c.typed));
    });
    const auto chosen = c.save ? dialogs.SaveSetFile(nullptr) : dialogs.OpenSetFile(nullptr);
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

  whenModal([&](QWidget* w) {
    typeAndAccept(w, QStringLiteral("Serie"));
  });
  ASSERT_TRUE(dialogs.SaveSetFile(nullptr).has_value());

  QString proposed;
  whenModal([&](QWidget* w) {
    proposed = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    qobject_cast<QDialog*>(w)->reject();
  });
  EXPECT_FALSE(dialogs.SaveSetFile(nullptr).has_value());
  EXPECT_EQ(proposed.toStdString(), "Serie.flt");
}

TEST(QtModalDialogsTest, MessageShowsTheTextWithOneButton) {
  QtModalDialogs dialogs;
  QString shown;
  int buttons = 0;
  whenModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    shown = box->text();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  dialogs.ShowMessage(nullptr, QStringLiteral("Datei /x kann nicht geöffnet werden"));
  EXPECT_EQ(shown.toStdString(), "Datei /x kann nicht geöffnet werden");
  EXPECT_EQ(buttons, 1);
}

}  // namespace
}  // namespace velkaro
