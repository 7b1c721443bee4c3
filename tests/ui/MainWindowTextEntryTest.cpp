// Texts typed or pasted into the window end at their first NUL, like texts
// from the set file: a NUL in a rule text once cut a file's name short on disk.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "controls/KVEdit.h"
#include "ui/Rename_U.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

const QString kWithNul = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");

void paste(QLineEdit* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

class MainWindowTextEntryTest : public MainWindowFixture {};

TEST_F(MainWindowTextEntryTest, APastedRuleTextEndsAtItsNul) {
  startWindow();
  struct Case {
    const char* what;
    QLineEdit* edit;
    std::string TRenameSet::*field;
  };
  const Case cases[] = {
      {"KillAnfang", form->KillAnfang, &TRenameSet::KillAnfang},
      {"KillChar", form->KillChar, &TRenameSet::KillChar},
      {"DU", form->DU, &TRenameSet::DU},
  };
  for (const Case& c : cases) {
    paste(c.edit, kWithNul);
    ASSERT_EQ(c.edit->text().size(), 5) << c.what << ": the edit took the NUL in";
    EXPECT_EQ(form->CurrentSet().*c.field, "ab") << c.what;
  }
}

TEST_F(MainWindowTextEntryTest, APastedSeriesTemplateEndsAtItsNul) {
  TRenameDlg dlg;
  dlg.SetRows({{"a.txt", {}, nullptr}});
  dlg.show();
  paste(dlg.Vorlage()->lineEdit(), QStringLiteral("x #") + QChar(0) + QStringLiteral("y"));
  EXPECT_EQ(dlg.TemplateText(), "x #");
  ASSERT_EQ(dlg.Rows().size(), 1u);
  EXPECT_EQ(dlg.Rows()[0].NewName, "x 1.txt");
}

}  // namespace
}  // namespace velkaro::test
