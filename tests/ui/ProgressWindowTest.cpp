// The progress window of long batches: how it looks, when it shows, and what
// "Abbrechen" leaves behind on disk and in the list.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "controls/Label3D.h"
#include "ui/Fehler_U.h"
#include "ui/Progress_U.h"
#include "ui/ProgressWindow.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

namespace fs = std::filesystem;

TEST(ProgressDlgTest, ShowsFilesDoneOfAllOnTheBar) {
  struct Case {
    std::size_t done, total;
    const char* text;
    int value, maximum;
  };
  const Case cases[] = {
      {0, 0, "0 von 0 Dateien", 0, 1},
      {1, 20000, "1 von 20000 Dateien", 1, 20000},
      {20000, 20000, "20000 von 20000 Dateien", 20000, 20000},
  };
  TProgressDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Velkaro"));
  EXPECT_EQ(dlg.Abbrechen()->text(), QStringLiteral("Abbrechen"));
  for (const Case& c : cases) {
    dlg.SetProgress(c.done, c.total);
    EXPECT_EQ(dlg.Label()->Caption(), QString::fromUtf8(c.text));
    EXPECT_EQ(dlg.Bar()->value(), c.value) << c.text;
    EXPECT_EQ(dlg.Bar()->maximum(), c.maximum) << c.text;
  }
}

TEST(ProgressDlgTest, AbbrechenEscapeAndTheCloseBoxOnlyAskToStop) {
  TProgressDlg dlg;
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  QTest::mouseClick(dlg.Abbrechen(), Qt::LeftButton);
  EXPECT_TRUE(dlg.Cancelled());
  EXPECT_TRUE(dlg.isVisible()) << "the batch hides it when it has stopped";

  dlg.ResetCancelled();
  QTest::keyClick(&dlg, Qt::Key_Escape);
  EXPECT_TRUE(dlg.Cancelled());
  EXPECT_TRUE(dlg.isVisible());

  dlg.ResetCancelled();
  dlg.close();
  EXPECT_TRUE(dlg.Cancelled());
  EXPECT_TRUE(dlg.isVisible());
}

TEST(ProgressDlgTest, LooksLikeTheOtherDialogs) {
  TProgressDlg dlg;
  dlg.SetProgress(7321, 20000);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const QImage shot = dlg.grab().toImage();
  ASSERT_TRUE(shot.save(QDir(QCoreApplication::applicationDirPath()).filePath("progress-window.png")));
  // The tiled background, not the style's plain window colour, fills a corner.
  const QColor corner = shot.pixelColor(2, shot.height() - 3);
  EXPECT_GE(corner.red(), 231);
  EXPECT_EQ(corner.red(), corner.green());
  // The bar reaches about a third of its width.
  const QRect bar = dlg.Bar()->geometry();
  EXPECT_NEAR(dlg.Bar()->value() / double(dlg.Bar()->maximum()), 0.366, 0.001);
  EXPECT_GT(bar.width(), dlg.width() / 2);
}

// A quick batch never sees the window; a slow one sees it after the delay.
TEST(ProgressWindowTest, ShowsOnlyOnceTheBatchTakesLongerThanTheDelay) {
  TProgressDlg dlg;
  {
    TProgressWindow progress(dlg, QStringLiteral("Umbenennen …"), {60000, 0});
    for (std::size_t n = 1; n <= 1000; ++n) ASSERT_TRUE(progress.Continue(n, 1000));
    EXPECT_FALSE(dlg.isVisible());
  }
  {
    TProgressWindow progress(dlg, QStringLiteral("Umbenennen …"), {30, 0});
    QTest::qWait(40);
    EXPECT_TRUE(progress.Continue(1, 2));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Label()->Caption(), QStringLiteral("1 von 2 Dateien"));
  }
  EXPECT_FALSE(dlg.isVisible()) << "hidden when the batch ends";
}

// The count and bar move on at their own, slower pace; a click in between is
// taken all the same.
TEST(ProgressWindowTest, ClicksAreTakenBetweenTheStepsOfTheCount) {
  TProgressDlg dlg;
  TProgressWindow progress(dlg, QStringLiteral("Umbenennen …"), {0, 0, 200});
  ASSERT_TRUE(progress.Continue(1, 100));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  for (std::size_t n = 2; n <= 50; ++n) ASSERT_TRUE(progress.Continue(n, 100));
  EXPECT_EQ(dlg.Label()->Caption(), QStringLiteral("1 von 100 Dateien")) << "the count waits for its step";
  QTest::qWait(250);
  ASSERT_TRUE(progress.Continue(51, 100));
  EXPECT_EQ(dlg.Label()->Caption(), QStringLiteral("51 von 100 Dateien"));

  const QPointF middle = QRectF(dlg.Abbrechen()->rect()).center();
  const QPointF global = dlg.Abbrechen()->mapToGlobal(middle);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QCoreApplication::postEvent(dlg.Abbrechen(), new QMouseEvent(type, middle, global, Qt::LeftButton,
                                                                  type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                   : Qt::NoButton,
                                                                  Qt::NoModifier));
  }
  EXPECT_FALSE(progress.Continue(52, 100)) << "the posted click reaches the button before the next file";
}

class ProgressWindowBatchTest : public MainWindowFixture {
 protected:
  static constexpr int kFiles = 40;

  // kFiles files f00.txt ... f39.txt, all checked; the Set renames them to
  // F00.txt ... (everything in capitals) without subfolders.
  void startChecked() {
    for (int i = 0; i < kFiles; ++i) files.write(name(i, false), std::to_string(i));
    startWindow();
    form->SetProgressPacing({0, 0, 0});
    listFolder(files.path());
    form->AutoVerzeichnis->setChecked(false);
    form->Umbenennen->setChecked(true);
    form->Upper->setChecked(true);
    click(form->WahlAlle);
    key(Qt::Key_F5);
    ASSERT_TRUE(form->Aktion->isEnabled());
    ASSERT_EQ(form->List().At(0).NewName, name(0, true));
  }
  static std::string name(int i, bool renamed) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, renamed ? "F%02d.txt" : "f%02d.txt", i);
    return buffer;
  }
  // Clicks "Abbrechen" as soon as the window shows at least `at` files done.
  void cancelAt(int at) {
    QObject::connect(&watcher, &QTimer::timeout, [this, at] {
      TProgressDlg& dlg = form->ProgressDialog();
      if (!dlg.isVisible() || dlg.Bar()->value() < at || dlg.Cancelled()) return;
      QTest::mouseClick(dlg.Abbrechen(), Qt::LeftButton);
    });
    watcher.start(0);
  }
  QTimer watcher;
};

// The window names what runs, not the program.
TEST_F(ProgressWindowBatchTest, TheWindowNamesWhatRuns) {
  startChecked();
  QStringList titles;
  QObject::connect(&watcher, &QTimer::timeout, [this, &titles] {
    const TProgressDlg& dlg = form->ProgressDialog();
    if (dlg.isVisible() && (titles.isEmpty() || titles.back() != dlg.windowTitle())) titles << dlg.windowTitle();
  });
  watcher.start(0);
  click(form->Aktion);
  ASSERT_TRUE(form->Rueckgaengig->isEnabled());
  click(form->Rueckgaengig);
  ASSERT_TRUE(form->Wiederherstellen->isEnabled());
  click(form->Wiederherstellen);
  watcher.stop();
  EXPECT_EQ(titles, (QStringList{QStringLiteral("Umbenennen …"), QStringLiteral("Rückgängig …"),
                                 QStringLiteral("Wiederherstellen …")}));
}

TEST_F(ProgressWindowBatchTest, AbbrechenHalfWayLeavesTheDoneFilesDoneTheRestUntouchedAndUndoable) {
  startChecked();
  cancelAt(kFiles / 2);
  click(form->Aktion);
  watcher.stop();

  EXPECT_FALSE(form->ProgressDialog().isVisible());
  int renamed = 0, untouched = 0;
  for (int i = 0; i < kFiles; ++i) {
    const bool isNew = fs::exists(files.file(name(i, true)));
    const bool isOld = fs::exists(files.file(name(i, false)));
    EXPECT_NE(isNew, isOld) << name(i, false);
    renamed += isNew;
    untouched += isOld;
    // The list shows each file under the name it has on disk.
    EXPECT_NE(rowOf(isNew ? name(i, true) : name(i, false)), -1) << name(i, false);
  }
  EXPECT_EQ(renamed, kFiles / 2) << "the file in hand is finished, nothing after it";
  EXPECT_EQ(untouched, kFiles - kFiles / 2);
  EXPECT_EQ(form->List().Count(), std::size_t(kFiles));
  EXPECT_TRUE(form->ErrorDialog().MessageText().isEmpty()) << "nothing is reported for the files not reached";
  EXPECT_FALSE(form->Aktion->isEnabled());

  // Undo takes back exactly the part that was done.
  click(form->Rueckgaengig);
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_TRUE(fs::exists(files.file(name(i, false)))) << name(i, false);
    EXPECT_FALSE(fs::exists(files.file(name(i, true)))) << name(i, true);
    EXPECT_NE(rowOf(name(i, false)), -1) << name(i, false);
  }
  EXPECT_TRUE(form->ErrorDialog().MessageText().isEmpty());
}

TEST_F(ProgressWindowBatchTest, AFailingFileStillShowsTheErrorDialogWhileTheWindowWaits) {
  files.write(name(3, true), "in the way");
  startChecked();
  // The error dialog runs its own loop; this timer answers it from there.
  bool progressBehind = false;
  int errorsShown = 0;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    TFehler& errors = form->ErrorDialog();
    if (!errors.isVisible()) return;
    ++errorsShown;
    progressBehind = form->ProgressDialog().isVisible();
    errors.Button1()->click();
  });
  watcher.start(1);
  click(form->Aktion);
  watcher.stop();

  EXPECT_EQ(errorsShown, 1);
  EXPECT_TRUE(progressBehind);
  EXPECT_TRUE(form->ErrorDialog().MessageText().contains(QString::fromStdString(name(3, false))));
  EXPECT_TRUE(fs::exists(files.file(name(kFiles - 1, true)))) << "the batch went on after the error";
}

// The window comes and goes within a moment; the main window must get the
// keyboard back even when the activation of the progress window arrives only
// after it was hidden again (a window manager answers the map later).
TEST_F(ProgressWindowBatchTest, TheMainWindowHasTheKeysAgainAfterTheBatch) {
  startChecked();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  click(form->Aktion);
  ASSERT_TRUE(fs::exists(files.file(name(kFiles - 1, true))));
  QTest::qWait(50);
  EXPECT_FALSE(form->ProgressDialog().isVisible());
  EXPECT_EQ(QGuiApplication::focusWindow(), form->windowHandle());
  EXPECT_EQ(QApplication::activeWindow(), form.get());
}

}  // namespace
}  // namespace velkaro::test

namespace velkaro::test {
namespace {

// Long listings and previews: the field of the status bar that shows the path
// tells how far they are, painted while they run, under the wait cursor.
class BusyStatusTest : public MainWindowFixture, public QObject {
 protected:
  static constexpr int kFiles = 2 * int(TEntryList::kPreviewProgressStep) + 100;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      painted.push_back(form->L1->Caption());
      const QCursor* cursor = QGuiApplication::overrideCursor();
      waitCursor.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    }
    return false;
  }
  void record() {
    painted.clear();
    waitCursor.clear();
  }
  QStringList painted;
  std::vector<bool> waitCursor;
};

TEST_F(BusyStatusTest, ListingAndPreviewShowHowFarTheyAre) {
  for (int i = 0; i < kFiles; ++i) files.write("n" + std::to_string(i));
  startWindow();
  form->SetProgressPacing({0, 0});
  form->L1->installEventFilter(this);

  listFolder(files.path());
  EXPECT_TRUE(painted.contains(QStringLiteral("16384 Dateien gelesen ..."))) << painted.join('|').toStdString();
  EXPECT_TRUE(painted.contains(QStringLiteral("32768 Dateien gelesen ...")));
  EXPECT_EQ(std::count(waitCursor.begin(), waitCursor.end(), true), 2) << "the wait cursor over both steps";
  EXPECT_EQ(form->List().Count(), std::size_t(kFiles));

  record();
  click(form->WahlAlle);
  key(Qt::Key_F5);
  const QString total = QString::number(kFiles);
  EXPECT_TRUE(painted.contains("Vorschau: 16384 von " + total + " Dateien ...")) << painted.join('|').toStdString();
  EXPECT_TRUE(painted.contains("Vorschau: 32768 von " + total + " Dateien ..."));

  // Afterwards: the path again and the normal cursor.
  QTest::qWait(20);
  EXPECT_FALSE(form->L1->Caption().contains(QStringLiteral("Dateien")));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace velkaro::test
