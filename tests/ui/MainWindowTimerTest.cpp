// The automatic preview: the one-shot timer that every rule change restarts.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include "controls/UpDownEx.h"
#include "ui/Fehler_U.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

class MainWindowTimerTest : public MainWindowFixture {
 protected:
  // A listed folder with one checked entry, so a preview shows in the list.
  void startChecked() {
    files.write("abc.txt");
    startWindow();
    listFolder(files.path());
    key(Qt::Key_A, Qt::ControlModifier);
    click(form->Label3D16);  // "mit Umbenennen"
    click(form->Label3D11);  // no subfolders
  }
  const TNameEntry& only() { return form->List().At(0); }
  // One preview run writes every row once.
  int previewRuns(const QSignalSpy& rowsWritten) const { return int(rowsWritten.count()); }
};

TEST_F(MainWindowTimerTest, TypingRestartsTheDelayAndGivesOnePreview) {
  startChecked();
  click(form->Label3D9);  // "Auto Update" on: the delay starts
  ASSERT_TRUE(form->AutoUpdate->isChecked());
  ASSERT_TRUE(form->Timer1->isActive());
  ASSERT_EQ(form->Timer1->interval(), 1000);
  EXPECT_TRUE(form->UpdateList->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(!form->Timer1->isActive(), 2000);  // that first delay runs out
  EXPECT_FALSE(form->UpdateList->isEnabled());                // with its preview
  EXPECT_TRUE(form->Aktion->isEnabled());

  QSignalSpy rowsWritten(&form->ListModel(), &QAbstractItemModel::dataChanged);
  form->KillChar->setFocus();
  QElapsedTimer clock;
  for (const char* c : {"a", "b", "c"}) {
    QTest::keyClicks(form->KillChar, c);
    clock.start();
    QTest::qWait(500);
    EXPECT_EQ(previewRuns(rowsWritten), 0) << "after typing " << c;
  }
  // 500 ms after the third character: still waiting for the full second.
  QTRY_COMPARE_WITH_TIMEOUT(previewRuns(rowsWritten), 1, 1000);
  EXPECT_GE(clock.elapsed(), 950);
  EXPECT_EQ(only().NewName, ".txt");  // every character of the base removed
  QTest::qWait(200);
  EXPECT_EQ(previewRuns(rowsWritten), 1);
  EXPECT_FALSE(form->UpdateList->isEnabled());
}

TEST_F(MainWindowTimerTest, AnUpDownSetsTheIntervalAndResetPutsItBack) {
  startChecked();
  // Twenty clicks up from 1000 ms: 3000 ms.
  TUpDownEx* upDown = form->ChangeTime;
  const QPoint upperArrow(upDown->width() / 2, 3);
  for (int i = 0; i < 20; ++i) QTest::mouseClick(upDown, Qt::LeftButton, {}, upperArrow);
  EXPECT_EQ(upDown->Position(), 3000);
  EXPECT_EQ(form->Timer1->interval(), 3000);
  EXPECT_TRUE(form->UpdateList->isEnabled());

  click(form->Reset);
  EXPECT_EQ(upDown->Position(), 1000);
  EXPECT_EQ(form->AutoUpdateTime->text().remove(QRegularExpression(QStringLiteral("\\D"))), QStringLiteral("1000"));
  EXPECT_EQ(form->Timer1->interval(), 1000);

  click(form->Label3D9);  // Auto Update on again
  QElapsedTimer clock;
  clock.start();
  QTRY_VERIFY_WITH_TIMEOUT(!form->Timer1->isActive(), 2000);
  EXPECT_GE(clock.elapsed(), 950);
  EXPECT_LT(clock.elapsed(), 1500);
}

TEST_F(MainWindowTimerTest, SwitchingAutoUpdateOffLetsARunningDelayFinish) {
  startChecked();
  click(form->Label3D9);  // on: delay starts
  click(form->Label3D9);  // off: the running delay is not stopped
  EXPECT_TRUE(form->Timer1->isActive());
  QTRY_VERIFY_WITH_TIMEOUT(!form->Timer1->isActive(), 2000);
  EXPECT_EQ(only().NewName, "abc.txt");
  EXPECT_TRUE(form->Aktion->isEnabled());  // the preview did run
}

TEST_F(MainWindowTimerTest, ADelayEndingDuringABatchWaitsForTheBatch) {
  files.write("a.txt", "a");
  files.write("b.txt", "b");
  files.write("A.txt", "in the way");
  startWindow();
  listFolder(files.path());
  for (const char* name : {"a.txt", "b.txt"}) doubleClickRow(rowOf(name));
  click(form->Label3D8);   // capitals: a -> A.txt (taken), b -> B.txt
  click(form->Label3D16);  // rename as well
  click(form->Label3D11);  // no subfolders
  click(form->Label3D9);   // Auto Update
  form->ChangeTime->setPosition(100);
  form->ChangeUpDown(form->ChangeTime, 100);
  key(Qt::Key_F5);
  click(form->Label3D8);  // capitals off again: the short delay starts
  ASSERT_TRUE(form->Timer1->isActive());
  // The first rename fails; the error dialog stays open past the delay.
  bool closed = false;
  QTimer::singleShot(0, &form->ErrorDialog(), [&] {
    QTest::qWait(300);
    QTest::mouseClick(form->ErrorDialog().Button1(), Qt::LeftButton);
    closed = true;
  });
  click(form->Aktion);
  ASSERT_TRUE(closed);
  // b went where the preview on screen said, not where the new rule points.
  std::string content;
  EXPECT_TRUE(ReadWholeFile(files.file("B.txt"), content));
  EXPECT_EQ(content, "b");
  EXPECT_FALSE(Exists(files.file("b.txt")));
  // The held-back preview ran once the batch was done, without capitals.
  EXPECT_FALSE(form->UpdateList->isEnabled());
  EXPECT_EQ(form->List().At(std::size_t(rowOf("a.txt"))).NewName, "a.txt");
}

}  // namespace
}  // namespace velkaro::test
