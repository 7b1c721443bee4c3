// The program is German whatever the locale it runs under: numbers grouped
// with ".", the system's reasons in German. CTest runs these once more in a
// process started under C.UTF-8 (GermanOnEveryLocale.C_UTF_8), which leaves
// a screenshot of the window and of the error dialog in the build's tests
// folder to look at.
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <cstdlib>
#include <string>

#include "controls/KVEdit.h"
#include "controls/UpDownEx.h"
#include "ui/Fehler_U.h"
#include "ui/support/MainWindowFixture.h"
#include "ui/support/ModalScript.h"

namespace velkaro::test {
namespace {

class GermanOnEveryLocaleTest : public MainWindowFixture {
 protected:
  // The locale the process runs under, for the screenshots' names.
  static std::string localeName() {
    const char* all = std::getenv("LC_ALL");
    return all && *all ? all : QLocale::system().name().toStdString();
  }
  static void save(QWidget& w, const std::string& what) {
    const std::string path = std::string(QT_TESTCASE_BUILDDIR) + "/" + what + "-" + localeName() + ".png";
    ASSERT_TRUE(w.grab().save(QString::fromStdString(path))) << path;
  }
};

TEST_F(GermanOnEveryLocaleTest, NumbersAndSystemReasonsAreGerman) {
  // "a 1.txt" loses its blank to a name that is taken: the batch tries it and
  // the system refuses.
  for (const char* name : {"a 1.txt", "a1.txt"}) files.write(name, name);
  startWindow();
  EXPECT_EQ(form->AutoUpdateTime->text(), QStringLiteral("1.000"));
  form->ChangeTime->setPosition(2500);
  EXPECT_EQ(form->AutoUpdateTime->text(), QStringLiteral("2.500"));

  listFolder(files.path());
  form->AutoVerzeichnis->setChecked(false);
  form->Umbenennen->setChecked(true);
  form->KillChar->setText(QStringLiteral(" "));
  doubleClickRow(rowOf("a 1.txt"));
  click(form->UpdateList);
  ASSERT_TRUE(form->Aktion->isEnabled());
  save(*form, "main-window");

  QString reported;
  {
    ModalScript script({[&](QWidget* dialog) {
      reported = form->ErrorDialog().MessageText();
      save(*dialog, "error-dialog");
      dialog->close();
    }});
    click(form->Aktion);
    EXPECT_EQ(script.played(), 1u);
    EXPECT_EQ(script.unexpected(), 0);
  }
  EXPECT_TRUE(reported.endsWith(QStringLiteral("Die Datei existiert bereits"))) << reported.toStdString();
}

}  // namespace
}  // namespace velkaro::test
