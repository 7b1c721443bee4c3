// Qt's own dialogs speak German beside the program's texts: the folder
// chooser, the save dialog, the message box and the edits' context menu.
// The two file dialogs are saved as PNGs beside the test program to look at.
#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

#include "support/TempDir.h"
#include "ui/QtGerman.h"
#include "ui/QtModalDialogs.h"
#include "ui/support/ModalScript.h"

namespace velkaro {
namespace {

using test::ModalScript;

// Every text a person reads in the window: labels, buttons, menu entries.
QStringList visibleTexts(const QWidget* w) {
  QStringList texts;
  for (const QLabel* label : w->findChildren<QLabel*>())
    if (label->isVisible()) texts << label->text();
  for (const QAbstractButton* button : w->findChildren<QAbstractButton*>())
    if (button->isVisible() && !button->text().isEmpty()) texts << button->text();
  return texts;
}

class GermanDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    translator = InstallQtGermanTranslation(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's German translation (qt6-translations-l10n) is missing";
  }
  void TearDown() override {
    if (translator) QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  static QString shotPath(const char* name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
  }
  // Shows the window a moment, saves it and reads its texts, then cancels it.
  std::function<void(QWidget*)> lookAndCancel(const char* shot, QStringList& texts) {
    return [shot, &texts](QWidget* w) {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
      QTest::qWait(100);  // the file list fills in the background
      EXPECT_TRUE(w->grab().save(shotPath(shot)));
      texts = visibleTexts(w);
      qobject_cast<QDialog*>(w)->reject();
    };
  }

  QTranslator* translator = nullptr;
};

TEST_F(GermanDialogsTest, FolderChooserAndSaveDialog) {
  test::TempDir dir;
  dir.mkdir("Fotos");
  dir.write("Urlaub.flt");
  QtModalDialogs dialogs;
  dialogs.SetSetFileFolder(QString::fromStdString(dir.path()));

  QStringList chooser, save;
  ModalScript script({lookAndCancel("german-folder-chooser.png", chooser),
                      lookAndCancel("german-save-dialog.png", save)});
  EXPECT_FALSE(dialogs.BrowseForFolder(nullptr, QString::fromStdString(dir.path())).has_value());
  EXPECT_FALSE(dialogs.SaveSetFile(nullptr).has_value());
  EXPECT_EQ(script.unexpected(), 0);

  const struct {
    const char* what;
    const QStringList& texts;
    QStringList german;   // must be there
    QStringList english;  // must be gone
  } cases[] = {
      {"folder chooser", chooser, {"Suchen in:", "Verzeichnis:", "Abbrechen", "&Auswählen"},
       {"Look in:", "Directory:", "Cancel", "&Choose"}},
      {"save dialog", save, {"Suchen in:", "Datei&name:", "Dateien des Typs:", "Abbrechen", "S&peichern"},
       {"Look in:", "File &name:", "Files of type:", "Cancel", "&Save"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& text : c.german) EXPECT_TRUE(c.texts.contains(text)) << text.toStdString() << " in " << c.texts.join('|').toStdString();
    for (const QString& text : c.english) EXPECT_FALSE(c.texts.contains(text)) << text.toStdString();
  }
}

TEST_F(GermanDialogsTest, MessageBoxAndContextMenu) {
  QStringList boxTexts;
  ModalScript script({[&](QWidget* w) {
    boxTexts = visibleTexts(w);
    qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
  }});
  QtModalDialogs().ShowMessage(nullptr, QStringLiteral("Stream-Read-Fehler"));
  EXPECT_TRUE(boxTexts.contains(QStringLiteral("&OK")) || boxTexts.contains(QStringLiteral("OK")))
      << boxTexts.join('|').toStdString();

  QLineEdit edit;
  std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList entries;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) entries << action->text().section(u'\t', 0, 0);  // without the shortcut
  for (const char* german : {"&Rückgängig", "&Ausschneiden", "&Kopieren", "Einf&ügen", "Alles auswählen"})
    EXPECT_TRUE(entries.contains(QString::fromUtf8(german))) << german << " in " << entries.join('|').toStdString();
}

}  // namespace
}  // namespace velkaro
