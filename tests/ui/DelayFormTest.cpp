// The Auto Update delay shows its number in one form, the German one whatever
// the user's locale, whichever control holds the focus and however it was stepped.
#include <QLocale>
#include <QPushButton>

#include "controls/KVEdit.h"
#include "controls/UpDownEx.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

class DelayFormTest : public MainWindowFixture {
 protected:
  ~DelayFormTest() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(DelayFormTest, OneFormWhetherTheUpDownHasTheFocusOrNot) {
  const struct {
    const char* what;
    QLocale locale;
    const char* at1000;
    const char* at1100;
    const char* at1200;
  } cases[] = {
      {"German", QLocale(QLocale::German, QLocale::Germany), "1.000", "1.100", "1.200"},
      {"English", QLocale(QLocale::English, QLocale::UnitedStates), "1.000", "1.100", "1.200"},
      {"C", QLocale::c(), "1.000", "1.100", "1.200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QLocale::setDefault(c.locale);
    form.reset();
    startWindow();
    TIntEdit* shown = form->AutoUpdateTime;
    TUpDownEx* upDown = form->ChangeTime;
    EXPECT_EQ(shown->text().toStdString(), c.at1000);

    // A click on the upper arrow hands the focus to the number beside it.
    QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, 3));
    EXPECT_TRUE(shown->hasFocus());
    EXPECT_EQ(shown->text().toStdString(), c.at1100);
    // The focus moves on: the number keeps its look.
    form->KillChar->setFocus();
    EXPECT_FALSE(shown->hasFocus());
    EXPECT_EQ(shown->text().toStdString(), c.at1100);
    EXPECT_EQ(upDown->Position(), 1100);

    // Stepped with the keyboard while the up-down itself has the focus.
    upDown->setFocus();
    QTest::keyClick(upDown, Qt::Key_Up);
    EXPECT_EQ(shown->text().toStdString(), c.at1200);
    form->KillChar->setFocus();
    EXPECT_EQ(shown->text().toStdString(), c.at1200);
    EXPECT_EQ(form->Timer1->interval(), 1200);

    click(form->Reset);
    EXPECT_EQ(shown->text().toStdString(), c.at1000);
    form->close();
  }
}

}  // namespace
}  // namespace velkaro::test
